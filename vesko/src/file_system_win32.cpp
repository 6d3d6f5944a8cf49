/*
 * Carries out file, folder and lock operations through Win32 handles. Paths come in as UTF-8, and
 * widePath() turns them into UTF-16 for each call, throwing on malformed text. Reads and writes
 * carry their own offset in an OVERLAPPED from at(), so they do not rely on the handle's file
 * pointer. The lock rests on two things together, a share mode that refuses deletion and a byte
 * range lock, and both end with its handle.
 */
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <string>

#include "vesko/errors.h"
#include "vesko/file_system.h"

namespace vesko {
namespace {

// The default is evaluated at each call and must still be the failed call's error. Where another
// Win32 call comes in between, the code is saved first and passed.
[[noreturn]] void fail(const char* what, const std::string& path, DWORD error = GetLastError()) {
  throw FileSystemError(what, path, static_cast<int>(error));
}

// Splits the offset into the two 32-bit halves that Win32 takes: 0x100000010 gives Offset 0x10 and
// OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return ov;
}

// Others may read and write our files but never delete or rename them while we hold them open:
// with FILE_SHARE_DELETE a box could be deleted while it is open, and every later write would go
// into a delete-pending file that vanishes with the last handle. The same holds for the lock
// file, whose deletion would let a second owner lock a new one.
constexpr DWORD kShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;

class Win32FileHandle final : public FileHandle {
 public:
  Win32FileHandle(HANDLE h, std::string path) : h_(h), path_(std::move(path)) {}
  ~Win32FileHandle() override { CloseHandle(h_); }

  std::size_t readAt(std::uint64_t offset, void* buffer, std::size_t count) override {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      // The count is a 32-bit DWORD, so a larger one would be cut off by the cast. With pieces of
      // at most 1 GiB, a 3 GiB read takes at least three rounds.
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
      OVERLAPPED ov = at(offset + done);
      DWORD n = 0;
      if (!ReadFile(h_, p + done, chunk, &n, &ov)) {
        DWORD error = GetLastError();
        // A read with an OVERLAPPED that starts at or past the end fails with this error instead
        // of giving zero bytes. It ends the loop, and the bytes read so far are returned.
        if (error == ERROR_HANDLE_EOF) {
          break;
        }
        fail("Cannot read file", path_, error);
      }
      if (n == 0) {
        break;
      }
      done += n;
    }
    return done;
  }

  std::size_t writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    // Writes at most 1 GiB in one call and returns the count written; writeFully() calls again for
    // the rest.
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    OVERLAPPED ov = at(offset);
    DWORD n = 0;
    if (!WriteFile(h_, data, chunk, &n, &ov)) {
      fail("Cannot write to file", path_);
    }
    return n;
  }

  std::uint64_t length() override {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h_, &size)) {
      fail("Cannot retrieve length of file", path_);
    }
    return static_cast<std::uint64_t>(size.QuadPart);
  }

  void truncate(std::uint64_t length) override {
    // Sets the end directly, without first moving the file pointer there as SetEndOfFile() would
    // need.
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFileInformationByHandle(h_, FileEndOfFileInfo, &info, sizeof info)) {
      fail("Cannot truncate file", path_);
    }
  }

  void flush() override {
    if (!FlushFileBuffers(h_)) {
      fail("Cannot flush file", path_);
    }
  }

 private:
  HANDLE h_;
  std::string path_;
};

class Win32FileLock final : public FileLock {
 public:
  Win32FileLock(HANDLE h, std::string path) : h_(h), path_(std::move(path)) {}
  ~Win32FileLock() override {
    if (h_ != INVALID_HANDLE_VALUE) {
      OVERLAPPED ov = at(0);
      // An unlock must name the same range as the lock: offset 0 and the full length given in
      // lockExclusive(). The file itself stays here; only releaseAndRemove() deletes it.
      UnlockFileEx(h_, 0, MAXDWORD, MAXDWORD, &ov);
      CloseHandle(h_);
    }
  }

  void releaseAndRemove() override {
    if (h_ == INVALID_HANDLE_VALUE) {
      return;
    }
    // Marked for deletion while locked: nobody can open it any more, and it goes with our
    // handle.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    BOOL removed =
        SetFileInformationByHandle(h_, FileDispositionInfo, &disposition, sizeof disposition);
    // Saved now, because the unlock and the close below may overwrite the last error. The lock is
    // given up even when the deletion failed, and the error is thrown after that.
    DWORD error = removed ? 0 : GetLastError();
    OVERLAPPED ov = at(0);
    UnlockFileEx(h_, 0, MAXDWORD, MAXDWORD, &ov);
    CloseHandle(h_);
    // Makes a second call and the destructor do nothing, so the handle is not closed twice.
    h_ = INVALID_HANDLE_VALUE;
    if (!removed) {
      fail("Cannot delete file", path_, error);
    }
  }

 private:
  HANDLE h_;
  std::string path_;
};

// Gives INVALID_FILE_ATTRIBUTES when the path cannot be looked up, which both callers take as not
// there. A path that is not valid UTF-8 throws from widePath() instead.
DWORD attributes(const std::string& path) {
  return GetFileAttributesW(widePath(path).c_str());
}

class Win32FileSystem final : public FileSystem {
 public:
  std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) override {
    DWORD access = GENERIC_READ;
    // Stands for kRead, which must not create a file; the other modes replace it.
    DWORD disposition = OPEN_EXISTING;
    if (mode == OpenMode::kReadWrite) {
      access |= GENERIC_WRITE;
      disposition = OPEN_ALWAYS;
    } else if (mode == OpenMode::kTruncate) {
      access |= GENERIC_WRITE;
      disposition = CREATE_ALWAYS;
    } else if (mode == OpenMode::kCreateNew) {
      // Fails when the name exists, a link of that name included.
      access |= GENERIC_WRITE;
      disposition = CREATE_NEW;
    }
    HANDLE h = CreateFileW(widePath(path).c_str(), access, kShareMode, nullptr, disposition,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      fail("Cannot open file", path);
    }
    return std::make_unique<Win32FileHandle>(h, path);
  }

  bool fileExists(const std::string& path) override {
    DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
  }

  bool directoryExists(const std::string& path) override {
    DWORD a = attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  void createDirectories(const std::string& path) override {
    if (path.empty() || directoryExists(path)) {
      return;
    }
    std::size_t cut = path.find_last_of("\\/");
    // Stops at a drive: for "C:\\data\\box" the parent "C:\\data" is tried, but from there the cut
    // follows the colon, and "C:" is never created.
    if (cut != std::string::npos && cut > 0 && path[cut - 1] != ':') {
      createDirectories(path.substr(0, cut));
    }
    // Another process may make the folder after the check above, so an existing one is accepted.
    if (!CreateDirectoryW(widePath(path).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      fail("Creation failed", path);
    }
  }

  bool removeFile(const std::string& path) override {
    if (DeleteFileW(widePath(path).c_str())) {
      return true;
    }
    DWORD error = GetLastError();
    // A missing parent folder counts like a missing file: there is nothing to remove.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return false;
    }
    fail("Cannot delete file", path, error);
  }

  void rename(const std::string& from, const std::string& to) override {
    // An existing target is replaced. Without MOVEFILE_COPY_ALLOWED, a move to another volume
    // fails rather than turning into a copy.
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      fail("Cannot rename file", from);
    }
  }

  // MOVEFILE_WRITE_THROUGH has already made the rename durable.
  void flushDirectory(const std::string&) override {}

  std::unique_ptr<FileLock> lockExclusive(const std::string& path) override {
    for (;;) {
      // DELETE access is needed by releaseAndRemove() to mark the file for deletion through this
      // handle.
      HANDLE h = CreateFileW(widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                             kShareMode, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // The holder's handle shares no deletion, so opening ours for it is refused while the
        // lock is held; a lock file that its holder is deleting right now is held too.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
            error == ERROR_DELETE_PENDING) {
          throw FileLockError("lock failed", path, static_cast<int>(error));
        }
        fail("Cannot open file", path, error);
      }
      OVERLAPPED ov = at(0);
      // The range may reach beyond the end of the file, so even an empty lock file can be locked.
      // The call fails at once instead of waiting for a holder.
      if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                      &ov)) {
        DWORD error = GetLastError();
        CloseHandle(h);
        if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
          throw FileLockError("lock failed", path, static_cast<int>(error));
        }
        fail("lock failed", path, error);
      }
      FILE_STANDARD_INFO info{};
      if (GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) &&
          !info.DeletePending) {
        return std::make_unique<Win32FileLock>(h, path);
      }
      // Locked a file on its way out: its holder has just released it; take the next one.
      UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &ov);
      CloseHandle(h);
    }
  }
};

}  // namespace

std::wstring widePath(const std::string& utf8) {
  if (utf8.empty()) {
    return std::wstring();
  }
  // The first call checks the text and counts the UTF-16 units, the second fills the buffer. The
  // length is passed explicitly, so no terminating null is counted: the two bytes of "é" give n =
  // 1.
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                              static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) {
    throw FileSystemError("Invalid path", utf8, static_cast<int>(GetLastError()));
  }
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

char FileSystem::separator() {
  return '\\';
}

std::shared_ptr<FileSystem> FileSystem::native() {
  // Made at the first call and shared by all callers; C++ makes sure that threads arriving
  // together build it once.
  static const std::shared_ptr<FileSystem> instance = std::make_shared<Win32FileSystem>();
  return instance;
}

}  // namespace vesko

#endif  // _WIN32
