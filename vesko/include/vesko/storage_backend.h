#pragma once

// The storage of one open box: its box file, held open for reading and writing, and the
// exclusive lock on its lock file. It loads the file into the box's Keystore (cutting off a
// damaged end, after keeping the whole file aside), appends each write batch with one write,
// empties the file and rewrites it without dead frames. Owned by its box; every operation has
// finished its file work when it returns. One thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vesko/binary_writer.h"
#include "vesko/file_system.h"
#include "vesko/frame.h"

namespace vesko {

class Keystore;
class TypeRegistry;
class VeskoImpl;

class StorageBackend {
 public:
  virtual ~StorageBackend() = default;
  virtual const std::string& path() const = 0;
  // Loads the box file into the keystore. A damaged end is cut off only once the whole file has
  // been kept aside; when it cannot be kept, the load throws and the file stays as it was.
  virtual void initialize(const TypeRegistry& registry, Keystore& keystore, bool lazy) = 0;
  // Where the load kept the whole file before it cut a damaged end, none when it cut nothing.
  virtual const std::optional<std::string>& damagedCopy() const = 0;
  // Throws for a key or value that the format cannot hold, before anything is written.
  virtual void checkFrames(const std::vector<Frame>& frames) = 0;
  // Appends a batch and sets each frame's length and offset. On failure (of the file or of an
  // adapter) the file keeps its former length.
  virtual void writeFrames(std::vector<Frame>& frames) = 0;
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
                   VeskoImpl* engine);
  ~StorageBackendVm() override;

  // Opens the box file and sets the write offset to its length.
  void open();

  const std::string& path() const override { return path_; }
  void initialize(const TypeRegistry& registry, Keystore& keystore, bool lazy) override;
  const std::optional<std::string>& damagedCopy() const override { return damagedCopy_; }
  void checkFrames(const std::vector<Frame>& frames) override;
  void writeFrames(std::vector<Frame>& frames) override;
  void compact(std::vector<Frame*> frames) override;
  void clear() override;
  void close() override;
  void deleteFromDisk() override;

  std::uint64_t writeOffset() const { return writeOffset_; }

 private:
  void _closeInternal();
  // Copies the whole box file to "<box file>.damaged", replacing an earlier copy, and forces it
  // to the disk. Throws, leaving no partial copy, when it cannot.
  void keepDamagedCopy();
  void requireWritable() const;
  // After a failed write: cut the file back, or refuse all further writes.
  void restoreLength();

  std::shared_ptr<FileSystem> fs_;
  std::string path_;
  std::string compactionPath_;
  std::string directory_;
  std::unique_ptr<FileLock> lock_;
  VeskoImpl* engine_;
  std::unique_ptr<FileHandle> file_;
  const TypeRegistry* registry_ = nullptr;
  std::unique_ptr<BinaryWriterImpl> writer_;
  std::uint64_t writeOffset_ = 0;
  std::optional<std::string> damagedCopy_;
  bool compactionScheduled_ = false;
  bool writesRefused_ = false;
  bool closed_ = false;
};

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
                                         VeskoImpl* engine);
  // The box file, after removing an unfinished compaction file or restoring a finished one.
  std::string findVeskoFileAndCleanUp(const std::string& name, const std::string& directory);
  // Deletes the files of a box that is not open here: compaction file, box file, lock file, in
  // that order, under the box's lock. FileLockError, and nothing deleted, when it is held.
  void deleteBox(const std::string& name, const std::string* path);

  FileSystem& fileSystem() { return *fs_; }

 private:
  void _deleteFileIfExists(const std::string& path);

  std::shared_ptr<FileSystem> fs_;
};

}  // namespace vesko
