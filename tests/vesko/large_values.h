#pragma once

// Large values of the kinds whose damage is hardest to search past, for the damage tests and
// bench_vesko_damage: a picture kept as one number per byte, as a note keeps its photo, and
// random bytes.

#include <cstddef>
#include <cstdint>
#include <random>

#include "vesko/value.h"

namespace vesko::test {

// Picture bytes (0 to 255), one number each.
inline IntList pictureOf(std::size_t bytes, std::mt19937& random) {
  IntList picture(bytes);
  for (auto& b : picture) {
    b = static_cast<std::int64_t>(random() & 0xFF);
  }
  return picture;
}

inline Bytes randomBytes(std::size_t size, std::mt19937& random) {
  Bytes bytes(size);
  for (auto& b : bytes) {
    b = static_cast<std::uint8_t>(random());
  }
  return bytes;
}

}  // namespace vesko::test
