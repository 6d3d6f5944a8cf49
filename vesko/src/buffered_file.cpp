#include "vesko/buffered_file.h"

#include <cstring>

namespace vesko {

BufferedFileReader::BufferedFileReader(FileHandle& file,
                                       std::uint64_t offset,
                                       std::size_t bufferSize)
    : file_(file), buffer_(bufferSize), fileOffset_(offset) {}

std::size_t BufferedFileReader::loadBytes(std::size_t count) {
  std::size_t left = valid_ - pos_;
  if (left >= count) {
    return left;
  }
  if (buffer_.size() < count) {
    buffer_.resize(count);
  }
  if (left > 0 && pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, left);
  }
  pos_ = 0;
  valid_ = left;
  std::size_t n = file_.readAt(fileOffset_, buffer_.data() + valid_, buffer_.size() - valid_);
  valid_ += n;
  fileOffset_ += n;
  return valid_;
}

std::span<const std::uint8_t> BufferedFileReader::take(std::size_t count) {
  std::span<const std::uint8_t> bytes(buffer_.data() + pos_, count);
  pos_ += count;
  return bytes;
}

void BufferedFileReader::skip(std::uint64_t count) {
  std::size_t left = valid_ - pos_;
  if (count <= left) {
    pos_ += static_cast<std::size_t>(count);
    return;
  }
  fileOffset_ += count - left;
  pos_ = 0;
  valid_ = 0;
}

BufferedFileWriter::BufferedFileWriter(FileHandle& file, std::size_t flushThreshold)
    : file_(file), threshold_(flushThreshold) {
  collected_.reserve(flushThreshold + (flushThreshold >> 2));
}

void BufferedFileWriter::add(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < threshold_) {
    collected_.insert(collected_.end(), bytes.begin(), bytes.end());
    if (collected_.size() >= threshold_) {
      flush();
    }
    return;
  }
  // A frame of many MB copied into the collection first doubled a compaction's time (a note
  // with a photo compacts every other save). The collection is topped up to a whole block and
  // the rest, itself at least a block, is written from where it lies.
  if (!collected_.empty()) {
    const std::size_t fill = threshold_ - collected_.size();
    collected_.insert(collected_.end(), bytes.begin(), bytes.begin() + fill);
    flush();
    bytes = bytes.subspan(fill);
  }
  if (bytes.size() < threshold_) {
    collected_.insert(collected_.end(), bytes.begin(), bytes.end());
    return;
  }
  writeFully(file_, written_, bytes.data(), bytes.size());
  written_ += bytes.size();
}

void BufferedFileWriter::flush() {
  if (collected_.empty()) {
    return;
  }
  writeFully(file_, written_, collected_.data(), collected_.size());
  written_ += collected_.size();
  collected_.clear();
}

}  // namespace vesko
