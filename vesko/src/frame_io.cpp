#include "vesko/frame_io.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "vesko/binary_reader.h"
#include "vesko/format.h"
#include "vesko/keystore.h"

namespace vesko {
namespace {

// The bytes of frames read before the size of the index is estimated.
constexpr std::uint64_t kEstimateSample = 64 * 1024;
// A reserved entry of the index's hash table takes at most about this many bytes.
constexpr std::uint64_t kMaxReserveBytes = 48;

}  // namespace

std::int64_t FrameHelper::framesFromBytes(const std::uint8_t* bytes,
                                          std::size_t length,
                                          Keystore& keystore,
                                          const TypeRegistry& registry,
                                          VeskoImpl* engine) {
  BinaryReaderImpl reader(bytes, length, registry, engine);
  while (reader.availableBytes() > 0) {
    auto offset = static_cast<std::int64_t>(reader.usedBytes());
    if (!reader.readFrameInto(offset, keystore.frameToLoad())) {
      keystore.endLoad();
      return offset;
    }
    keystore.loadFrame();
  }
  keystore.endLoad();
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
  std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(fileLength, blockSize));
  // Not zeroed: every byte used is read from the file first.
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  std::uint64_t bufferStart = 0;  // file offset of buffer[0]
  std::size_t valid = 0;
  std::size_t pos = 0;

  // Moves the unread bytes to the front and reads more, at least `need` bytes in all when the
  // file has them. False when the file ended early (it shrank under us).
  auto refill = [&](std::size_t need) {
    std::size_t left = valid - pos;
    if (capacity < need) {
      auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(need);
      std::memcpy(larger.get(), buffer.get() + pos, left);
      buffer = std::move(larger);
      capacity = need;
    } else if (left > 0 && pos > 0) {
      std::memmove(buffer.get(), buffer.get() + pos, left);
    }
    bufferStart += pos;
    pos = 0;
    valid = left;
    std::uint64_t fileLeft = fileLength - (bufferStart + valid);
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(capacity - valid, fileLeft));
    valid += file.readAt(bufferStart + valid, buffer.get() + valid, want);
    return valid >= need;
  };

  std::size_t frames = 0;
  bool reserved = false;
  auto finish = [&](std::int64_t result) {
    keystore.endLoad();
    return result;
  };

  for (;;) {
    std::uint64_t frameOffset = bufferStart + pos;
    if (frameOffset == fileLength) {
      return finish(-1);
    }
    // Once a sample of frames has been read, the index is given room for as many frames as the
    // whole file holds at their average size, and a sixteenth more, instead of growing step by
    // step. Never for more than one per kMaxReserveBytes of the file: a sample of small frames
    // before large ones must not cost a table larger than the file.
    if (!reserved && frameOffset >= kEstimateSample) {
      reserved = true;
      double estimate = static_cast<double>(frames) * 1.0625 *
                        (static_cast<double>(fileLength) / static_cast<double>(frameOffset));
      keystore.reserve(static_cast<std::size_t>(
          std::min(estimate, static_cast<double>(fileLength / kMaxReserveBytes))));
    }
    if (valid - pos < format::kLengthFieldSize && !refill(format::kLengthFieldSize)) {
      return finish(static_cast<std::int64_t>(frameOffset));
    }
    std::uint32_t length = format::loadU32(buffer.get() + pos);
    if (length < format::kMinFrameLength || frameOffset + length > fileLength) {
      return finish(static_cast<std::int64_t>(frameOffset));
    }
    if (valid - pos < length && !refill(length)) {
      return finish(static_cast<std::int64_t>(frameOffset));
    }
    BinaryReaderImpl reader(buffer.get() + pos, length, registry, engine);
    if (!reader.readFrameInto(static_cast<std::int64_t>(frameOffset), keystore.frameToLoad())) {
      return finish(static_cast<std::int64_t>(frameOffset));
    }
    keystore.loadFrame();
    ++frames;
    pos += length;
  }
}

}  // namespace vesko
