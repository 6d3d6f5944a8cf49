#include "vesko/frame_io.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "vesko/binary_reader.h"
#include "vesko/format.h"
#include "vesko/keystore.h"

namespace vesko {
std::int64_t FrameHelper::framesFromBytes(const std::uint8_t* bytes,
                                          std::size_t length,
                                          Keystore& keystore,
                                          const TypeRegistry& registry,
                                          VeskoImpl* engine) {
  BinaryReaderImpl reader(bytes, length, registry, engine);
  while (reader.availableBytes() > 0) {
    auto offset = static_cast<std::int64_t>(reader.usedBytes());
    std::optional<Frame> frame = reader.readFrame(offset);
    if (!frame) {
      return offset;
    }
    keystore.insert(std::move(*frame), false);
  }
  return -1;
}

std::int64_t FrameIoHelper::framesFromFile(FileHandle& file,
                                           Keystore& keystore,
                                           const TypeRegistry& registry,
                                           VeskoImpl* engine,
                                           std::size_t blockSize) {
  // Blocks large enough to keep system calls rare and small enough to stay in the cache while
  // their frames are checked and decoded.
  const std::uint64_t fileLength = file.length();
  std::vector<std::uint8_t> buffer(
      static_cast<std::size_t>(std::min<std::uint64_t>(fileLength, blockSize)));
  std::uint64_t bufferStart = 0;  // file offset of buffer[0]
  std::size_t valid = 0;
  std::size_t pos = 0;

  // Moves the unread bytes to the front and reads more, at least `need` bytes in all when the
  // file has them. False when the file ended early (it shrank under us).
  auto refill = [&](std::size_t need) {
    std::size_t left = valid - pos;
    if (buffer.size() < need) {
      buffer.resize(need);
    }
    if (left > 0 && pos > 0) {
      std::memmove(buffer.data(), buffer.data() + pos, left);
    }
    bufferStart += pos;
    pos = 0;
    valid = left;
    std::uint64_t fileLeft = fileLength - (bufferStart + valid);
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size() - valid, fileLeft));
    valid += file.readAt(bufferStart + valid, buffer.data() + valid, want);
    return valid >= need;
  };

  for (;;) {
    std::uint64_t frameOffset = bufferStart + pos;
    if (frameOffset == fileLength) {
      return -1;
    }
    if (valid - pos < format::kLengthFieldSize && !refill(format::kLengthFieldSize)) {
      return static_cast<std::int64_t>(frameOffset);
    }
    std::uint32_t length = format::loadU32(buffer.data() + pos);
    if (length < format::kMinFrameLength || frameOffset + length > fileLength) {
      return static_cast<std::int64_t>(frameOffset);
    }
    if (valid - pos < length && !refill(length)) {
      return static_cast<std::int64_t>(frameOffset);
    }
    BinaryReaderImpl reader(buffer.data() + pos, length, registry, engine);
    Frame frame;
    if (!reader.readFrameInto(static_cast<std::int64_t>(frameOffset), frame)) {
      return static_cast<std::int64_t>(frameOffset);
    }
    keystore.insert(std::move(frame), false);
    pos += length;
  }
}

}  // namespace vesko
