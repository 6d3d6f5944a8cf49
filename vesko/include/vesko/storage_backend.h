#pragma once

// The storage of one open box: its box file, held open for reading and writing, and the
// exclusive lock on its lock file. It loads the file into the box's Keystore (going on past
// damaged frames and then rewriting the file from what it read, after keeping the whole file
// aside when asked to), appends each write batch with one write, empties the file and rewrites
// it without dead frames. Owned by its box; every operation has finished its file work when it
// returns. One thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vesko/binary_writer.h"
#include "vesko/file_system.h"
#include "vesko/frame.h"
#include "vesko/key.h"

namespace vesko {

class Keystore;
class TypeRegistry;
class VeskoImpl;

// How a box is opened.
struct OpenOptions {
  // Keep the whole file aside ("<box file>.damaged", the newest kKeptCopies) before a damaged
  // file is rewritten: for boxes whose records exist nowhere else. A cache keeps none.
  bool keepDamagedCopy = false;
};

// The damaged copies kept of one box: "<box file>.damaged", then ".damaged.1", ".damaged.2".
inline constexpr int kKeptCopies = 3;
// The name of the n-th newest copy (0 the newest).
std::string damagedCopyPath(const std::string& boxPath, int n);

class StorageBackend {
 public:
  virtual ~StorageBackend() = default;
  virtual const std::string& path() const = 0;
  // Loads the box file into the keystore. A file with damaged frames is rewritten from the
  // frames that were read, once the whole file has been kept aside when asked to; when that
  // cannot be done, the load throws and the file stays as it was.
  virtual void initialize(const TypeRegistry& registry, Keystore& keystore, bool lazy) = 0;
  // Where the load kept the whole file before it rewrote it, none when it kept nothing.
  virtual const std::optional<std::string>& damagedCopy() const = 0;
  // How many frames the load could not read (0 for a whole file).
  virtual std::size_t unreadFrames() const = 0;
  // The records whose last frame the load could not read, in key order: each holds what its
  // frame before held, or is gone when it had none.
  virtual const std::vector<Key>& unreadKeys() const = 0;
  // The damaged bytes hid which records some of their frames held: records may have gone unread
  // that unreadKeys() does not name.
  virtual bool unreadUncounted() const = 0;
  // The length of the box file.
  virtual std::uint64_t fileLength() const = 0;
  // Throws for a key or value that the format cannot hold, before anything is written.
  virtual void checkFrames(const std::vector<Frame>& frames) = 0;
  // Appends a batch and sets each frame's length and offset. On failure (of the file or of an
  // adapter) the file keeps its former length.
  virtual void writeFrames(std::vector<Frame>& frames) = 0;
  // Appends a batch encoded ahead as `bytes`, each frame's offset counted from their first byte,
  // and moves the offsets to the file's. On failure the file keeps its former length.
  virtual void writeEncoded(std::vector<Frame>& frames, std::span<const std::uint8_t> bytes) = 0;
  // Rewrites the file with only the given frames, in file order, and renumbers their offsets.
  virtual void compact(std::vector<Frame*> frames) = 0;
  virtual void clear() = 0;
  virtual void close() = 0;
  virtual void deleteFromDisk() = 0;
};

class StorageBackendVm final : public StorageBackend {
 public:
  // Takes over the lock of the box, which the caller has already taken.
  StorageBackendVm(std::shared_ptr<FileSystem> fileSystem,
                   std::string boxPath,
                   std::unique_ptr<FileLock> lock,
                   VeskoImpl* engine,
                   OpenOptions options = {});
  ~StorageBackendVm() override;

  // Opens the box file and sets the write offset to its length.
  void open();

  const std::string& path() const override { return path_; }
  void initialize(const TypeRegistry& registry, Keystore& keystore, bool lazy) override;
  const std::optional<std::string>& damagedCopy() const override { return damagedCopy_; }
  std::size_t unreadFrames() const override { return unreadFrames_; }
  const std::vector<Key>& unreadKeys() const override { return unreadKeys_; }
  bool unreadUncounted() const override { return unreadUncounted_; }
  std::uint64_t fileLength() const override { return writeOffset_; }
  void checkFrames(const std::vector<Frame>& frames) override;
  void writeEncoded(std::vector<Frame>& frames, std::span<const std::uint8_t> bytes) override;
  void writeFrames(std::vector<Frame>& frames) override;
  void compact(std::vector<Frame*> frames) override;
  void clear() override;
  void close() override;
  void deleteFromDisk() override;

  std::uint64_t writeOffset() const { return writeOffset_; }

 private:
  void _closeInternal();
  // Copies the whole box file to "<box file>.damaged", the earlier copies moving one name on
  // (the oldest beyond kKeptCopies dropped), and forces it to the disk. Throws, leaving no
  // partial copy, when it cannot.
  void keepDamagedCopy();
  // Rewrites the file from the frames the load read, or cuts it when only its end was damaged.
  void rewriteAfterDamage(Keystore& keystore, std::int64_t firstDamage, bool framesAfterDamage);
  void requireWritable() const;
  // After a failed write: cut the file back, or refuse all further writes.
  void restoreLength();

  std::shared_ptr<FileSystem> fs_;
  std::string path_;
  std::string compactionPath_;
  std::string directory_;
  std::unique_ptr<FileLock> lock_;
  VeskoImpl* engine_;
  OpenOptions options_;
  std::unique_ptr<FileHandle> file_;
  const TypeRegistry* registry_ = nullptr;
  std::unique_ptr<BinaryWriterImpl> writer_;
  std::uint64_t writeOffset_ = 0;
  std::optional<std::string> damagedCopy_;
  std::size_t unreadFrames_ = 0;
  std::vector<Key> unreadKeys_;
  bool unreadUncounted_ = false;
  bool compactionScheduled_ = false;
  bool writesRefused_ = false;
  bool closed_ = false;
};

// Removes the damaged copies of a box from the n-th newest on, and the part of one being
// written when `from` is 0.
void removeDamagedCopies(FileSystem& fs, const std::string& boxPath, int from = 0);

class BackendManager {
 public:
  explicit BackendManager(std::shared_ptr<FileSystem> fileSystem);
  // A manager for the native file system.
  static std::unique_ptr<BackendManager> select();

  // Locks the box, cleans up what an interrupted compaction left and opens the storage.
  // VeskoError without a path; FileLockError when another owner holds the box.
  std::unique_ptr<StorageBackendVm> open(const std::string& name,
                                         const std::string* path,
                                         bool crashRecovery,
                                         VeskoImpl* engine,
                                         OpenOptions options = {});
  // The box file, after removing an unfinished compaction file or restoring a finished one.
  std::string findVeskoFileAndCleanUp(const std::string& name, const std::string& directory);
  // Deletes the files of a box that is not open here: compaction file, box file, its damaged
  // copies, lock file, in that order, under the box's lock. FileLockError, and nothing
  // deleted, when it is held.
  void deleteBox(const std::string& name, const std::string* path);

  FileSystem& fileSystem() { return *fs_; }

 private:
  void _deleteFileIfExists(const std::string& path);

  std::shared_ptr<FileSystem> fs_;
};

}  // namespace vesko
