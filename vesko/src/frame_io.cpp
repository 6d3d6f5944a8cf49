#include "vesko/frame_io.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "vesko/binary_reader.h"
#include "vesko/crc32.h"
#include "vesko/format.h"
#include "vesko/keystore.h"

namespace vesko {
namespace {

// The bytes of frames read before the size of the index is estimated.
constexpr std::uint64_t kEstimateSample = 64 * 1024;
// A reserved entry of the index's hash table takes at most about this many bytes.
constexpr std::uint64_t kMaxReserveBytes = 48;

// The smallest whole frame: the deletion of an empty text key.
constexpr std::uint32_t kSmallestFrame = format::kLengthFieldSize + 2 + format::kCrcSize;

bool isAssignedTag(std::uint8_t tag) {
  return tag <= format::kTagVeskoList ||
         (tag >= format::kTagDateTime && tag <= format::kTagDateTimeWithTimezone) ||
         tag >= format::kUserTypeIdOffset;
}

// The length of the frame that could begin at `p`, `left` bytes before the end, or 0: the cheap
// tests (length, key tag, key size, value tag) that spare most offsets their check sum.
std::uint32_t plausibleFrameAt(const std::uint8_t* p, std::size_t left) {
  if (left < kSmallestFrame) {
    return 0;
  }
  const std::uint32_t length = format::loadU32(p);
  if (length < kSmallestFrame || length > left) {
    return 0;
  }
  std::size_t valueAt;
  if (p[4] == format::kKeyTagInt) {
    valueAt = format::kLengthFieldSize + 5;
  } else if (p[4] == format::kKeyTagString) {
    valueAt = format::kLengthFieldSize + 2 + p[5];
  } else {
    return 0;
  }
  const std::size_t crcAt = length - format::kCrcSize;
  if (valueAt > crcAt || (valueAt < crcAt && !isAssignedTag(p[valueAt]))) {
    return 0;
  }
  return length;
}

// The number of frames in a damaged stretch: the frames its length fields chain through when
// they end exactly where the next whole frame begins; otherwise those that chained (a length
// field may be the damage itself), and at least one.
std::size_t framesIn(const std::uint8_t* bytes, std::size_t start, std::size_t end) {
  std::size_t at = start;
  std::size_t frames = 0;
  while (end - at >= format::kLengthFieldSize) {
    const std::uint32_t length = format::loadU32(bytes + at);
    if (length < format::kMinFrameLength || length > end - at) {
      break;
    }
    at += length;
    ++frames;
  }
  return at == end ? frames : std::max<std::size_t>(frames, 1);
}

// Finds, after a damaged frame, the next frame whose length and check sum hold. The bytes it
// sums are bounded over the whole load, so that a stretch full of lengths that fit (a large
// record of random bytes) cannot make a damaged open cost more than a few clean ones. A
// candidate that is followed by the end or by another likely frame, as a frame of the file
// is, has a bound of its own: the few false ones a large stretch offers cannot use it up
// before the true one is met. A candidate larger than what is left of its bound is passed
// over.
class DamageSearch {
 public:
  explicit DamageSearch(std::uint64_t fileLength)
      : chained_(4 * fileLength + (1u << 20)), alone_(2 * fileLength + (1u << 20)) {}

  // The offset of the next whole frame at or after `from`, or `length` when there is none.
  std::size_t next(const std::uint8_t* bytes, std::size_t length, std::size_t from) {
    for (std::size_t p = from; p < length && length - p >= kSmallestFrame; ++p) {
      const std::uint32_t frame = plausibleFrameAt(bytes + p, length - p);
      if (frame == 0) {
        continue;
      }
      const std::size_t after = p + frame;
      std::uint64_t& budget =
          after == length || plausibleFrameAt(bytes + after, length - after) != 0 ? chained_
                                                                                  : alone_;
      const std::size_t summed = frame - format::kCrcSize;
      if (summed > budget) {
        continue;
      }
      budget -= summed;
      if (format::loadU32(bytes + p + summed) == Crc32::compute(bytes, p, summed)) {
        return p;
      }
    }
    return length;
  }

 private:
  std::uint64_t chained_;
  std::uint64_t alone_;
};

// Loads the frames of `bytes`, which begin at file offset `base`, skipping damaged stretches.
void loadFrames(const std::uint8_t* bytes,
                std::size_t length,
                std::uint64_t base,
                Keystore& keystore,
                const TypeRegistry& registry,
                VeskoImpl* engine,
                DamageSearch& search,
                LoadReport& report) {
  std::size_t pos = 0;
  while (pos < length) {
    BinaryReaderImpl reader(bytes + pos, length - pos, registry, engine);
    if (reader.readFrameInto(static_cast<std::int64_t>(base + pos), keystore.frameToLoad())) {
      keystore.loadFrame();
      report.framesAfterDamage = report.framesAfterDamage || !report.whole();
      pos += reader.usedBytes();
      continue;
    }
    const std::size_t next = search.next(bytes, length, pos + 1);
    if (report.whole()) {
      report.firstDamage = static_cast<std::int64_t>(base + pos);
    }
    report.unreadFrames += framesIn(bytes, pos, next);
    pos = next;
  }
}

}  // namespace

LoadReport FrameHelper::framesFromBytes(const std::uint8_t* bytes,
                                        std::size_t length,
                                        Keystore& keystore,
                                        const TypeRegistry& registry,
                                        VeskoImpl* engine) {
  LoadReport report;
  DamageSearch search(length);
  try {
    loadFrames(bytes, length, 0, keystore, registry, engine, search, report);
  } catch (...) {
    keystore.endLoad();
    throw;
  }
  keystore.endLoad();
  return report;
}

LoadReport FrameIoHelper::framesFromFile(FileHandle& file,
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

  LoadReport report;
  // The search after a damaged frame needs whatever lies after it at hand: the rest of the
  // file is read whole, once, and loaded from memory.
  auto loadRest = [&](std::uint64_t from) {
    buffer.reset();
    // Not zeroed: only the bytes read are used.
    const auto size = static_cast<std::size_t>(fileLength - from);
    auto rest = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const std::size_t got = file.readAt(from, rest.get(), size);
    DamageSearch search(fileLength);
    loadFrames(rest.get(), got, from, keystore, registry, engine, search, report);
  };

  std::size_t frames = 0;
  bool reserved = false;
  try {
    for (;;) {
      std::uint64_t frameOffset = bufferStart + pos;
      if (frameOffset == fileLength) {
        break;
      }
      // Once a sample of frames has been read, the index is given room for as many frames as
      // the whole file holds at their average size, and a sixteenth more, instead of growing
      // step by step. Never for more than one per kMaxReserveBytes of the file: a sample of
      // small frames before large ones must not cost a table larger than the file.
      if (!reserved && frameOffset >= kEstimateSample) {
        reserved = true;
        double estimate = static_cast<double>(frames) * 1.0625 *
                          (static_cast<double>(fileLength) / static_cast<double>(frameOffset));
        keystore.reserve(static_cast<std::size_t>(
            std::min(estimate, static_cast<double>(fileLength / kMaxReserveBytes))));
      }
      if (valid - pos < format::kLengthFieldSize && !refill(format::kLengthFieldSize)) {
        loadRest(frameOffset);
        break;
      }
      std::uint32_t length = format::loadU32(buffer.get() + pos);
      if (length < format::kMinFrameLength || frameOffset + length > fileLength ||
          (valid - pos < length && !refill(length))) {
        loadRest(frameOffset);
        break;
      }
      BinaryReaderImpl reader(buffer.get() + pos, length, registry, engine);
      if (!reader.readFrameInto(static_cast<std::int64_t>(frameOffset), keystore.frameToLoad())) {
        loadRest(frameOffset);
        break;
      }
      keystore.loadFrame();
      ++frames;
      pos += length;
    }
  } catch (...) {
    keystore.endLoad();
    throw;
  }
  keystore.endLoad();
  return report;
}

}  // namespace vesko
