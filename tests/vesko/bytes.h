#pragma once

// Builders for hand-made frames in tests: little-endian numbers and a reference CRC-32.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace vesko::test {

using ByteVec = std::vector<std::uint8_t>;

inline ByteVec u32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

inline ByteVec f64(double d) {
  auto v = std::bit_cast<std::uint64_t>(d);
  ByteVec out;
  for (int i = 0; i < 8; ++i) {
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  return out;
}

inline ByteVec text(std::string_view s) {
  return ByteVec(s.begin(), s.end());
}

// Concatenation of byte runs.
inline ByteVec cat(std::initializer_list<ByteVec> parts) {
  ByteVec out;
  for (const auto& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

// The bit-by-bit CRC-32 of ISO-HDLC, independent of the store's table-driven one.
inline std::uint32_t referenceCrc(const ByteVec& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

// A whole frame around a key and a value encoding: length, key, value, check sum.
inline ByteVec frameOf(const ByteVec& key, const ByteVec& value) {
  ByteVec f = cat({u32(static_cast<std::uint32_t>(4 + key.size() + value.size() + 4)), key, value});
  ByteVec crc = u32(referenceCrc(f));
  f.insert(f.end(), crc.begin(), crc.end());
  return f;
}

inline ByteVec intKey(std::uint32_t k) {
  return cat({{0}, u32(k)});
}

inline ByteVec textKey(std::string_view k) {
  return cat({{1, static_cast<std::uint8_t>(k.size())}, text(k)});
}

}  // namespace vesko::test
