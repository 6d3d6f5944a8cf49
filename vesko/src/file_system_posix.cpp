/*
 * Does the file work on POSIX calls: positioned reads and writes, truncation, flushing, folders
 * and an exclusive lock. PosixFileSystem opens descriptors and hands them to handle or lock
 * objects, which own and close them. Failures are thrown as FileSystemError with the errno of the
 * failed call, a lock held elsewhere as FileLockError. A lock file's name and its flock() lock
 * must stay tied: releasing removes the name before the lock goes, and locking checks that the
 * name still leads to the locked file.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "vesko/errors.h"
#include "vesko/file_system.h"

namespace vesko {
namespace {

// The boxes hold the user's data: readable by the user's account alone.
constexpr mode_t kOwnerFile = 0600;
// A folder needs the execute bit to be entered, hence 0700 beside 0600.
constexpr mode_t kOwnerFolder = 0700;

// The default argument is evaluated at each call, so errno must still be that of the failed call.
// Where close() comes in between, callers save it first and pass it.
[[noreturn]] void fail(const char* what, const std::string& path, int error = errno) {
  throw FileSystemError(what, path, error);
}

class PosixFileHandle final : public FileHandle {
 public:
  PosixFileHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFileHandle() override { ::close(fd_); }

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    // pread() may return less than asked, so this goes on until the buffer is full or the file
    // ends. A count below the one asked for thus means the end of the file.
    while (done < count) {
      ssize_t n = ::pread(fd_, p + done, count - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        fail("Cannot read file", path_);
      }
      if (n == 0) {
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  // May write fewer bytes than asked and returns how many; writeFully() goes on from there.
  std::size_t writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    for (;;) {
      ssize_t n = ::pwrite(fd_, data, count, static_cast<off_t>(offset));
      if (n >= 0) {
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) {
        fail("Cannot write to file", path_);
      }
    }
  }

  std::uint64_t length() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
      fail("Cannot retrieve length of file", path_);
    }
    return static_cast<std::uint64_t>(st.st_size);
  }

  void truncate(std::uint64_t length) override {
    while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
      if (errno != EINTR) {
        fail("Cannot truncate file", path_);
      }
    }
  }

  void flush() override {
    if (::fsync(fd_) != 0) {
      fail("Cannot flush file", path_);
    }
  }

 private:
  int fd_;
  std::string path_;
};

class PosixFileLock final : public FileLock {
 public:
  PosixFileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~PosixFileLock() override {
    // Negative once releaseAndRemove() has run: closing the old number again could hit a
    // descriptor opened since.
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }

  void releaseAndRemove() override {
    if (fd_ < 0) {
      return;
    }
    int error = 0;
    // The name goes while the lock is still held. Whoever opened the old file before gets its lock
    // after the close, sees in lockExclusive() that the name no longer leads to it, and tries
    // again. A name already gone is no error.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
      error = errno;
    }
    ::close(fd_);
    fd_ = -1;
    if (error != 0) {
      fail("Cannot delete file", path_, error);
    }
  }

 private:
  int fd_;
  std::string path_;
};

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) override {
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::kRead:
        flags |= O_RDONLY;
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR | O_CREAT;
        break;
      case OpenMode::kTruncate:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
      case OpenMode::kCreateNew:
        // O_EXCL refuses a name that exists, even as a symbolic link, so the file opened is one
        // made by this call.
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    }
    int fd;
    do {
      fd = ::open(path.c_str(), flags, kOwnerFile);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      fail("Cannot open file", path);
    }
    return std::make_unique<PosixFileHandle>(fd, path);
  }

  bool fileExists(const std::string& path) override {
    struct stat st;
    // Follows symbolic links, and a failed stat() counts as no such file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  bool directoryExists(const std::string& path) override {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  void createDirectories(const std::string& path) override {
    if (path.empty() || directoryExists(path)) {
      return;
    }
    // Parents come first: for "/a/b/c" with only "/a" there, the calls go down to "/a", which
    // returns, and then "/a/b" and "/a/b/c" are made.
    std::size_t cut = path.find_last_of('/');
    if (cut != std::string::npos && cut > 0) {
      createDirectories(path.substr(0, cut));
    }
    // EEXIST is let through because another process may make the folder after the check above.
    if (::mkdir(path.c_str(), kOwnerFolder) != 0 && errno != EEXIST) {
      fail("Creation failed", path);
    }
  }

  bool removeFile(const std::string& path) override {
    if (::unlink(path.c_str()) == 0) {
      return true;
    }
    if (errno == ENOENT) {
      return false;
    }
    fail("Cannot delete file", path);
  }

  void rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      fail("Cannot rename file", from);
    }
  }

  // A rename changes the folder's entries, so the folder itself must be flushed for the new name
  // to last through a power loss.
  void flushDirectory(const std::string& path) override {
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      fail("Cannot open directory", path);
    }
    int rc = ::fsync(fd);
    int error = errno;
    ::close(fd);
    // Some file systems cannot flush directories; the rename is then as safe as it gets.
    if (rc != 0 && error != EINVAL && error != ENOTSUP) {
      fail("Cannot flush directory", path, error);
    }
  }

  std::unique_ptr<FileLock> lockExclusive(const std::string& path) override {
    for (;;) {
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerFile);
      if (fd < 0) {
        if (errno == EINTR) {
          continue;
        }
        fail("Cannot open file", path);
      }
      // flock() locks belong to the open file, so a second engine in this process is refused
      // just like another process.
      int rc;
      do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
      } while (rc != 0 && errno == EINTR);
      if (rc != 0) {
        int error = errno;
        ::close(fd);
        // LOCK_NB makes flock() return at once; this error means that someone else holds the lock.
        if (error == EWOULDBLOCK) {
          throw FileLockError("lock failed", path, error);
        }
        fail("lock failed", path, error);
      }
      // The previous holder may have deleted the file between our open and our lock; a lock on
      // a deleted file guards nothing, so take the lock of the file that is there now.
      struct stat mine;
      struct stat named;
      // Device and inode together identify a file. If the name is gone or leads to another inode,
      // the descriptor is closed and the loop opens the name afresh.
      if (::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
          mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
        return std::make_unique<PosixFileLock>(fd, path);
      }
      ::close(fd);
    }
  }
};

}  // namespace

char FileSystem::separator() {
  return '/';
}

std::shared_ptr<FileSystem> FileSystem::native() {
  static const std::shared_ptr<FileSystem> instance = std::make_shared<PosixFileSystem>();
  return instance;
}

}  // namespace vesko

#endif  // _WIN32
