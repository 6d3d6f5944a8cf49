/*
 * Checks, counts, decodes and encodes UTF-8. isValid is the strict gate, and requireValid turns
 * its answer into an exception. codePointCount and decodeAt do not check the form again, so they
 * give meaningful results only for text that would pass the gate.
 */
#include "utf8.h"

#include <cstring>

#include "vesko/errors.h"
#include "vesko/format.h"

namespace vesko::utf8 {

bool isValid(const char* data, std::size_t size) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(data);
  // Texts are mostly ASCII, which one pass settles.
  if (format::isAscii(p, size)) {
    return true;
  }
  const auto* end = p + size;
  while (p < end) {
    std::uint8_t c = *p;
    if (c < 0x80) {
      // An ASCII byte often opens a run: test 32, then eight bytes at a time. Not after a
      // multi-byte character, where a text in another script goes on in its own script.
      ++p;
      while (end - p >= 32) {
        std::uint64_t w[4];
        std::memcpy(w, p, 32);
        // OR-ing the words leaves a high bit set if one of the 32 bytes is not ASCII. The block is
        // then left to the finer loops, with p still at its start.
        if ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) {
          break;
        }
        p += 32;
      }
      while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) {
          break;
        }
        p += 8;
      }
      continue;
    }
    // 0xC0 and 0xC1 could only start overlong forms; they match no branch and end in the final
    // return false.
    if (c >= 0xC2 && c <= 0xDF) {
      // Two bytes, as Arabic, Greek or Cyrillic letters are.
      if (end - p < 2 || (p[1] & 0xC0) != 0x80) {
        return false;
      }
      p += 2;
      continue;
    }
    // n is the number of bytes after the lead. Only the second byte ever has a range narrower than
    // 0x80 to 0xBF, so lo and hi apply to p[1] alone.
    std::size_t n;
    std::uint8_t lo = 0x80;
    std::uint8_t hi = 0xBF;
    if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) {
        lo = 0xA0;  // overlong
      } else if (c == 0xED) {
        hi = 0x9F;  // surrogates
      }
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) {
        lo = 0x90;  // overlong
      } else if (c == 0xF4) {
        hi = 0x8F;  // above U+10FFFF
      }
    } else {
      return false;
    }
    // The sequence takes n + 1 bytes, so exactly n bytes left is already too few.
    if (static_cast<std::size_t>(end - p) <= n) {
      return false;
    }
    if (p[1] < lo || p[1] > hi) {
      return false;
    }
    for (std::size_t k = 2; k <= n; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        return false;
      }
    }
    p += n + 1;
  }
  return true;
}

void requireValid(const char* data, std::size_t size) {
  if (!isValid(data, size)) {
    throw FormatError("Invalid UTF-8 byte sequence.");
  }
}

std::size_t codePointCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) {
      ++n;
    }
  }
  return n;
}

char32_t decodeAt(std::string_view s, std::size_t& i) {
  auto c = static_cast<std::uint8_t>(s[i++]);
  if (c < 0x80) {
    return c;
  }
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  // The shift leaves the payload bits of the lead byte. For E2 82 AC, extra is 2 and the mask
  // 0x0F, giving 2; the next bytes add 0x02 and 0x2C, which makes 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && i < s.size()) {
    cp = (cp << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
  }
  return cp;
}

void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace vesko::utf8
