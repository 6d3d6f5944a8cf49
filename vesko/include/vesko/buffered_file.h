#pragma once

// Buffered sequential access to an open file, used by compaction to stream frames from the box
// file into the compaction file. Both borrow the handle, which must outlive them. One thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vesko/file_system.h"

namespace vesko {

class BufferedFileReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = 1 << 20;

  BufferedFileReader(FileHandle& file, std::uint64_t offset, std::size_t bufferSize);
  BufferedFileReader(FileHandle& file, std::uint64_t offset)
      : BufferedFileReader(file, offset, kDefaultBufferSize) {}

  // The file offset of the next byte to be taken.
  std::uint64_t offset() const { return fileOffset_ - (valid_ - pos_); }
  // Makes at least `count` bytes available when the file has them (the buffer grows for a
  // larger count); returns the number available.
  std::size_t loadBytes(std::size_t count);
  // Takes `count` loaded bytes.
  std::span<const std::uint8_t> take(std::size_t count);
  // Moves forward without reading what is skipped.
  void skip(std::uint64_t count);

 private:
  FileHandle& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t valid_ = 0;
  std::size_t pos_ = 0;
  std::uint64_t fileOffset_;  // the file offset after the last byte loaded
};

class BufferedFileWriter {
 public:
  static constexpr std::size_t kDefaultFlushThreshold = 1 << 20;

  BufferedFileWriter(FileHandle& file, std::size_t flushThreshold = kDefaultFlushThreshold);

  // Collects a copy of the bytes; writes when the threshold is reached. Every write but the last
  // is of at least the threshold; bytes of a whole block or more are written without a copy.
  void add(std::span<const std::uint8_t> bytes);
  // Writes what is collected with one write.
  void flush();
  std::uint64_t offset() const { return written_ + collected_.size(); }

 private:
  FileHandle& file_;
  std::size_t threshold_;
  std::vector<std::uint8_t> collected_;
  std::uint64_t written_ = 0;
};

}  // namespace vesko
