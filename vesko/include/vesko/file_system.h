#pragma once

// The store's file layer: the few file operations the store needs, behind an interface so that
// tests can inject failures. The native implementation is POSIX or Win32. Paths are UTF-8.
// Every failure throws FileSystemError; a lock held by another owner throws FileLockError.
// Handles are owned by their callers (std::unique_ptr) and used from one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vesko {

class FileHandle {
 public:
  virtual ~FileHandle() = default;
  // Reads up to `count` bytes at `offset`; fewer only at the end of the file.
  virtual std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
  // Writes at `offset`; returns the number of bytes written, which may be fewer than `count`.
  virtual std::size_t writeAt(std::uint64_t offset, const void* data, std::size_t count) = 0;
  virtual std::uint64_t length() = 0;
  virtual void truncate(std::uint64_t length) = 0;
  // Forces the file's contents to the disk.
  virtual void flush() = 0;
};

// An exclusive lock on a whole lock file. Destroying it releases the lock and leaves the file.
class FileLock {
 public:
  virtual ~FileLock() = default;
  // Deletes the lock file while still holding the lock, then releases it, so that the file is
  // never deleted under a new holder.
  virtual void releaseAndRemove() = 0;
};

enum class OpenMode {
  kRead,       // existing file, reading
  kReadWrite,  // reading and writing, created when absent
  kTruncate,   // reading and writing, created when absent, emptied
  kCreateNew,  // reading and writing, a new file: fails when the name exists, a link included
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) = 0;
  virtual bool fileExists(const std::string& path) = 0;
  virtual bool directoryExists(const std::string& path) = 0;
  // Creates the directory and its missing parents.
  virtual void createDirectories(const std::string& path) = 0;
  // Deletes a file; false when there was none.
  virtual bool removeFile(const std::string& path) = 0;
  // Renames a file, replacing the target when it exists.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Forces the directory's entries (a rename) to the disk.
  virtual void flushDirectory(const std::string& path) = 0;
  // Takes the exclusive lock of a lock file, creating the file; fails at once with
  // FileLockError when another owner holds it.
  virtual std::unique_ptr<FileLock> lockExclusive(const std::string& path) = 0;

  // The path separator of the platform.
  static char separator();
  // The file system of the platform; shared, stateless.
  static std::shared_ptr<FileSystem> native();
};

// Writes all bytes at `offset`, going on after short writes.
void writeFully(FileHandle& file, std::uint64_t offset, const void* data, std::size_t count);

#ifdef _WIN32
// A UTF-8 path (or argument) in the UTF-16 of Win32's wide functions; FileSystemError "Invalid
// path" for bytes that are not UTF-8.
std::wstring widePath(const std::string& utf8);
#endif

}  // namespace vesko
