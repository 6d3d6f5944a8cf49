#include "vesko/frame_io.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "damage_search.h"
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

// Loads the frames of `bytes`, which begin at file offset `base`, skipping damaged stretches.
void loadFrames(const std::uint8_t* bytes,
                std::size_t length,
                std::uint64_t base,
                Keystore& keystore,
                const TypeRegistry& registry,
                VeskoImpl* engine,
                DamageSearch& search,
                LoadReport& report) {
  // The keys whose last frame so far was damaged.
  std::unordered_set<Key> damaged;
  std::size_t pos = 0;
  while (pos < length) {
    BinaryReaderImpl reader(bytes + pos, length - pos, registry, engine);
    if (reader.readFrameInto(static_cast<std::int64_t>(base + pos), keystore.frameToLoad())) {
      if (!damaged.empty()) {
        damaged.erase(keystore.frameToLoad().key);
      }
      keystore.loadFrame();
      report.framesAfterDamage = report.framesAfterDamage || !report.whole();
      pos += reader.usedBytes();
      continue;
    }
    const std::size_t next = search.next(pos);
    if (report.whole()) {
      report.firstDamage = static_cast<std::int64_t>(base + pos);
    }
    DamagedStretch stretch = search.describe(pos, next);
    report.unreadFrames += stretch.frames;
    report.keysUnknown = report.keysUnknown || !stretch.told;
    for (DamagedFrame& frame : stretch.keyed) {
      // A damaged deletion loses no record: what it deleted is back.
      if (frame.deletion) {
        damaged.erase(frame.key);
      } else {
        damaged.insert(std::move(frame.key));
      }
    }
    pos = next;
  }
  report.damagedKeys.assign(damaged.begin(), damaged.end());
  std::sort(report.damagedKeys.begin(), report.damagedKeys.end(), keyLess);
}

}  // namespace

LoadReport FrameHelper::framesFromBytes(const std::uint8_t* bytes,
                                        std::size_t length,
                                        Keystore& keystore,
                                        const TypeRegistry& registry,
                                        VeskoImpl* engine) {
  LoadReport report;
  DamageSearch search(bytes, length, length, registry);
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
    DamageSearch search(rest.get(), got, fileLength, registry);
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
