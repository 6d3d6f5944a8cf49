#pragma once

// Shared fixtures of the record store's tests: temporary folders, an event queue that tests
// drain, a file layer that injects failures, a sample record class and file helpers.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/errors.h"
#include "vesko/file_system.h"
#include "vesko/type_adapter.h"
#include "vesko/vesko.h"
#include "vesko/vesko_object.h"

namespace vesko::test {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // UTF-8, as the store takes paths.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Change events wait here until the test drains them.
class EventQueue {
 public:
  EventDispatcher dispatcher() {
    return [this](std::function<void()> task) { tasks_.push_back(std::move(task)); };
  }
  std::size_t pending() const { return tasks_.size(); }
  void drain() {
    while (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }

 private:
  std::deque<std::function<void()>> tasks_;
};

// Files by UTF-8 path.
std::vector<std::uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool fileExists(const std::string& path);
std::uint64_t fileSize(const std::string& path);

// A file layer over the native one that fails on request.
class FaultyFileSystem : public FileSystem {
 public:
  // The next write of a box file writes at most `bytes` bytes; the write after it fails with
  // EIO.
  void shortWriteThenError(std::size_t bytes) { shortWrite_ = bytes; }
  // Box files cannot grow beyond `bytes`: a write past it is short, then fails with ENOSPC.
  void setDiskCapacity(std::optional<std::uint64_t> bytes) { capacity_ = bytes; }
  void failTruncate(bool fail) { failTruncate_ = fail; }
  void failFlush(bool fail) { failFlush_ = fail; }
  void failRename(bool fail) { failRename_ = fail; }
  // Flushes of files and folders do nothing: sweeps that open thousands of damaged files would
  // otherwise wait on the disk for every copy kept aside, proving nothing more.
  void skipFlushes(bool skip) { skipFlushes_ = skip; }
  // Every write call of any file writes only a sixteenth of what it is given (at least
  // `minBytes`), as a slow disk might: the store goes on after short writes, and a kill then
  // lands inside a write.
  void sliceWrites(std::size_t minBytes) { slice_ = minBytes; }
  // Every write (calls that continue each other) waits for `duration` after its first piece, so
  // that a kill at a random moment often lands inside a write, however slow the code around the
  // writes is (a sanitizer's build).
  void pauseInWrites(std::chrono::microseconds duration) { pause_ = duration; }
  int writeCalls() const { return writeCalls_; }

  std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) override;
  bool fileExists(const std::string& path) override { return native_->fileExists(path); }
  bool directoryExists(const std::string& path) override { return native_->directoryExists(path); }
  void createDirectories(const std::string& path) override { native_->createDirectories(path); }
  bool removeFile(const std::string& path) override { return native_->removeFile(path); }
  void rename(const std::string& from, const std::string& to) override;
  void flushDirectory(const std::string& path) override {
    if (!skipFlushes_) {
      native_->flushDirectory(path);
    }
  }
  std::unique_ptr<FileLock> lockExclusive(const std::string& path) override {
    return native_->lockExclusive(path);
  }

 private:
  friend class FaultyHandle;
  std::shared_ptr<FileSystem> native_ = FileSystem::native();
  std::optional<std::size_t> shortWrite_;
  bool errorNext_ = false;
  std::optional<std::uint64_t> capacity_;
  bool failTruncate_ = false;
  bool failFlush_ = false;
  bool failRename_ = false;
  bool skipFlushes_ = false;
  std::optional<std::size_t> slice_;
  std::chrono::microseconds pause_{0};
  int writeCalls_ = 0;
};

// A sample record, stored like the application's records: a field count, then index and value
// pairs.
class Person : public VeskoObject {
 public:
  Person() = default;
  Person(std::optional<std::string> n, std::optional<std::int64_t> a)
      : name(std::move(n)), age(a) {}
  std::optional<std::string> name;
  std::optional<std::int64_t> age;
  std::string toString() const override { return name.value_or("-"); }
};

class PersonAdapter : public TypeAdapter<Person> {
 public:
  explicit PersonAdapter(int typeId = 0) : typeId_(typeId) {}
  int typeId() const override { return typeId_; }
  std::shared_ptr<Person> read(BinaryReader& reader) override;
  void write(BinaryWriter& writer, const Person& p) override;

 private:
  int typeId_;
};

// A record class derived from Person, without an adapter of its own.
class Student : public Person {
 public:
  using Person::Person;
};

// A record that is not a VeskoObject.
class Tag : public Record {
 public:
  explicit Tag(std::string t) : text(std::move(t)) {}
  std::string text;
};

class TagAdapter : public TypeAdapter<Tag> {
 public:
  int typeId() const override { return 1; }
  std::shared_ptr<Tag> read(BinaryReader& reader) override {
    return std::make_shared<Tag>(reader.readString());
  }
  void write(BinaryWriter& writer, const Tag& t) override { writer.writeString(t.text); }
};

// Encodes frames with a registry (the engine's built-in adapters plus Person).
std::vector<std::uint8_t> encodeFrames(const std::vector<Frame>& frames,
                                       const TypeRegistry& registry);
// The CRC-32 of the bytes, little-endian, appended.
void appendCrc(std::vector<std::uint8_t>& frame);

// The message of the VeskoError that `body` throws.
template <class F>
std::string veskoMessage(F&& body) {
  try {
    body();
  } catch (const VeskoError& e) {
    return e.what();
  }
  return "no VeskoError";
}

// Runs `body` and returns what it printed to standard output.
std::string capturedStdout(const std::function<void()>& body);

}  // namespace vesko::test
