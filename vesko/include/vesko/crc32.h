#pragma once

// CRC-32 of ISO-HDLC (the check sum of zlib and PNG) that guards every frame. Stateless and
// thread-safe.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vesko {

class Crc32 {
 public:
  // The check sum of `length` bytes of `buffer` starting at `offset`.
  static std::uint32_t compute(const std::uint8_t* buffer, std::size_t offset, std::size_t length);
  static std::uint32_t compute(std::span<const std::uint8_t> bytes) {
    return compute(bytes.data(), 0, bytes.size());
  }
};

}  // namespace vesko
