#pragma once

// Constants of the box file format, shared by the writer and the reader. vesko/FORMAT.md
// describes the format in full.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vesko::format {

// Key encoding tags.
inline constexpr std::uint8_t kKeyTagInt = 0;
inline constexpr std::uint8_t kKeyTagString = 1;

// Value encoding tags.
inline constexpr std::uint8_t kTagNull = 0;
inline constexpr std::uint8_t kTagInt = 1;
inline constexpr std::uint8_t kTagDouble = 2;
inline constexpr std::uint8_t kTagBool = 3;
inline constexpr std::uint8_t kTagString = 4;
inline constexpr std::uint8_t kTagByteList = 5;
inline constexpr std::uint8_t kTagIntList = 6;
inline constexpr std::uint8_t kTagDoubleList = 7;
inline constexpr std::uint8_t kTagBoolList = 8;
inline constexpr std::uint8_t kTagStringList = 9;
inline constexpr std::uint8_t kTagList = 10;
inline constexpr std::uint8_t kTagMap = 11;
inline constexpr std::uint8_t kTagVeskoList = 12;
inline constexpr std::uint8_t kTagDateTime = 16;
inline constexpr std::uint8_t kTagBigInt = 17;
inline constexpr std::uint8_t kTagDateTimeWithTimezone = 18;

// Application record adapters are stored under their type id plus this offset.
inline constexpr int kUserTypeIdOffset = 32;
inline constexpr int kMaxUserTypeId = 223;

// A frame is its 4-byte length, key, value and 4-byte check sum.
inline constexpr std::uint32_t kLengthFieldSize = 4;
inline constexpr std::uint32_t kCrcSize = 4;
inline constexpr std::uint32_t kMinFrameLength = kLengthFieldSize + kCrcSize;

// Limits of the one-byte lengths: text keys (UTF-8 bytes), the box name of a VeskoList
// (characters) and the decimal text of a big integer (characters).
inline constexpr std::size_t kMaxShortLength = 255;
inline constexpr std::uint64_t kMaxIntKey = 0xFFFFFFFFu;
// Counts are unsigned 32-bit.
inline constexpr std::uint64_t kMaxCount = 0xFFFFFFFFu;

// The fewest bytes an element of each counted kind can take. The reader refuses a count that the
// bytes left cannot hold, so each must be the true minimum, or a value the writer wrote could
// not be read back.
inline constexpr std::size_t kMinByteSize = 1;      // byte and boolean lists
inline constexpr std::size_t kMinDoubleSize = 8;    // integer and double lists
inline constexpr std::size_t kMinTextSize = 4;      // text lists: a count and no bytes
inline constexpr std::size_t kMinValueSize = 1;     // lists of values: a null is its tag
inline constexpr std::size_t kMinMapEntrySize = 2;  // maps: two nulls
inline constexpr std::size_t kMinKeySize = 2;       // VeskoLists: an empty text key

// Values nest (lists, maps, records); deeper nesting is refused on writing and on reading so that
// damaged data cannot exhaust the stack.
inline constexpr int kMaxNestingDepth = 512;

// True when no byte has its high bit set, which settles most texts' UTF-8 check: words ORed
// together, the last one overlapping the others, and one test at the end. Inline: texts are
// mostly short, and a call would cost as much as the test.
inline bool isAscii(const std::uint8_t* p, std::size_t size) {
  auto wordAt = [](const std::uint8_t* at) {
    std::uint64_t w;
    std::memcpy(&w, at, 8);
    return w;
  };
  if (size < 8) {
    std::uint8_t any = 0;
    for (std::size_t i = 0; i < size; ++i) {
      any |= p[i];
    }
    return any < 0x80;
  }
  std::uint64_t any = wordAt(p + size - 8);
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    any |= wordAt(p + i) | wordAt(p + i + 8);
  }
  if (i + 8 <= size) {
    any |= wordAt(p + i);
  }
  return (any & 0x8080808080808080ull) == 0;
}

// Little-endian loads and stores.
inline std::uint32_t loadU32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::big) {
    v = __builtin_bswap32(v);
  }
  return v;
}

inline void storeU32(std::uint8_t* p, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) {
    v = __builtin_bswap32(v);
  }
  std::memcpy(p, &v, 4);
}

inline double loadDouble(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) {
    v = __builtin_bswap64(v);
  }
  return std::bit_cast<double>(v);
}

inline void storeDouble(std::uint8_t* p, double d) {
  auto v = std::bit_cast<std::uint64_t>(d);
  if constexpr (std::endian::native == std::endian::big) {
    v = __builtin_bswap64(v);
  }
  std::memcpy(p, &v, 8);
}

}  // namespace vesko::format
