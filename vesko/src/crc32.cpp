/*
 * Computes the CRC-32 check sum that DamageSearch compares with the last bytes of a frame, sixteen
 * bytes a round and then byte by byte.
 */
#include "vesko/crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace vesko {
namespace {

// Slicing-by-16: table[0] is the classic byte-wise table of the reflected polynomial
// 0xEDB88320; table[k] advances a byte that stands k places further back, so sixteen bytes take
// one round.
constexpr int kSlices = 16;

constexpr std::array<std::array<std::uint32_t, 256>, kSlices> makeTables() {
  std::array<std::array<std::uint32_t, 256>, kSlices> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    // For i = 128 seven shifts bring the set bit down to 1 and the eighth leaves the polynomial
    // itself, so t[0][128] is 0xEDB88320.
    t[0][i] = c;
  }
  for (std::uint32_t i = 0; i < 256; ++i) {
    for (int k = 1; k < kSlices; ++k) {
      // Each step appends one zero byte to the entry before it, so table k must follow table k -
      // 1.
      t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
  }
  return t;
}

constexpr auto kTables = makeTables();

}  // namespace

std::uint32_t Crc32::compute(const std::uint8_t* buffer, std::size_t offset, std::size_t length) {
  const std::uint8_t* p = buffer + offset;
  std::uint32_t crc = 0xFFFFFFFFu;
  // The shifts below take the lowest byte of a word as the first in memory; on other machines the
  // byte loop does everything.
  if constexpr (std::endian::native == std::endian::little) {
    while (length >= 16) {
      std::uint32_t w[4];
      std::memcpy(w, p, 16);
      // The running sum is 32 bits wide, so it overlaps only the first four bytes.
      w[0] ^= crc;
      crc = kTables[15][w[0] & 0xFF] ^ kTables[14][(w[0] >> 8) & 0xFF] ^
            kTables[13][(w[0] >> 16) & 0xFF] ^ kTables[12][w[0] >> 24] ^ kTables[11][w[1] & 0xFF] ^
            kTables[10][(w[1] >> 8) & 0xFF] ^ kTables[9][(w[1] >> 16) & 0xFF] ^
            kTables[8][w[1] >> 24] ^ kTables[7][w[2] & 0xFF] ^ kTables[6][(w[2] >> 8) & 0xFF] ^
            kTables[5][(w[2] >> 16) & 0xFF] ^ kTables[4][w[2] >> 24] ^ kTables[3][w[3] & 0xFF] ^
            kTables[2][(w[3] >> 8) & 0xFF] ^ kTables[1][(w[3] >> 16) & 0xFF] ^
            kTables[0][w[3] >> 24];
      p += 16;
      length -= 16;
    }
  }
  while (length-- > 0) {
    crc = kTables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  }
  // Empty input gives 0.
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace vesko
