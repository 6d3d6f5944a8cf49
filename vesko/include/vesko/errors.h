#pragma once

// The error kinds that the record store throws. Every one derives from a standard exception, so a
// caller may catch std::exception; the store's own misuse and data errors are VeskoError.

#include <stdexcept>
#include <string>

namespace vesko {

// Misuse of the store and stored data it cannot use. what() is the bare message.
class VeskoError : public std::runtime_error {
 public:
  explicit VeskoError(const std::string& message) : std::runtime_error(message) {}
  std::string toString() const { return "VeskoError: " + std::string(what()); }
};

// A collection whose length changed while it was being iterated ("Concurrent modification
// during iteration: ...").
class ConcurrentModificationError : public VeskoError {
 public:
  using VeskoError::VeskoError;
};

// An operation that the state of a collection does not allow: "No element" (first of an empty
// list), "Too many elements", "Too few elements".
class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A read past the end of the readable bytes, or a position outside a list.
class RangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// Malformed text in stored data: invalid UTF-8 or a bad decimal number.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value of another kind than the one required.
class TypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A missing or invalid argument.
class ArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A stored number that has no 64-bit integer value (NaN, infinity, out of range).
class UnsupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation. osError is errno on POSIX and GetLastError() on Windows.
class FileSystemError : public std::runtime_error {
 public:
  FileSystemError(const std::string& message, std::string path, int osError)
      : std::runtime_error(message + ", path = '" + path +
                           "' (OS Error: " + std::to_string(osError) + ")"),
        path_(std::move(path)),
        osError_(osError) {}
  const std::string& path() const { return path_; }
  int osError() const { return osError_; }

 private:
  std::string path_;
  int osError_;
};

// The exclusive lock of a file is held by another owner (another process or another engine).
class FileLockError : public FileSystemError {
 public:
  using FileSystemError::FileSystemError;
};

}  // namespace vesko
