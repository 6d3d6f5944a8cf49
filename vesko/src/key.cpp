#include "vesko/key.h"

#include <algorithm>

#include "utf8.h"
#include "vesko/errors.h"

namespace vesko {

Key::Key(const Key& other) = default;
Key::Key(Key&& other) noexcept = default;
Key& Key::operator=(const Key& other) = default;
Key& Key::operator=(Key&& other) noexcept = default;
Key::~Key() = default;

std::int64_t Key::asInt() const {
  if (const auto* i = intIf()) {
    return *i;
  }
  throw TypeError("type 'String' is not a subtype of type 'int'");
}

const std::string& Key::asString() const {
  if (const auto* s = stringIf()) {
    return *s;
  }
  throw TypeError("type 'int' is not a subtype of type 'String'");
}

std::string Key::toString() const {
  if (const auto* i = intIf()) {
    return std::to_string(*i);
  }
  return *stringIf();
}

std::size_t Key::hash() const {
  if (const auto* i = intIf()) {
    // Integer keys are mostly consecutive automatic keys: keeping their order keeps the hash
    // table's accesses close together while a box is loaded.
    auto k = static_cast<std::uint64_t>(*i);
    return static_cast<std::size_t>(k ^ (k >> 32));
  }
  return std::hash<std::string>{}(*stringIf()) ^ 0x5bd1e995u;
}

int compareUtf16Order(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  auto [pa, pb] = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
  std::size_t i = static_cast<std::size_t>(pa - a.begin());
  if (i == n) {
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  auto ca = static_cast<std::uint8_t>(*pa);
  auto cb = static_cast<std::uint8_t>(*pb);
  (void)pb;
  // Below U+E000 the order of UTF-8 bytes is the order of UTF-16 units; only supplementary
  // characters (surrogate pairs in UTF-16) against U+E000..U+FFFF sort differently.
  if (ca < 0xEE && cb < 0xEE && (ca & 0xC0) != 0x80) {
    return ca < cb ? -1 : 1;
  }
  std::size_t start = i;
  while (start > 0 && (static_cast<std::uint8_t>(a[start]) & 0xC0) == 0x80) {
    --start;
  }
  std::size_t ia = start;
  std::size_t ib = start;
  char32_t x = utf8::decodeAt(a, ia);
  char32_t y = utf8::decodeAt(b, ib);
  auto unit = [](char32_t cp) -> std::uint32_t {
    // The first UTF-16 unit, refined by the code point for pairs with equal high surrogates.
    if (cp >= 0x10000) {
      return ((0xD800 + ((cp - 0x10000) >> 10)) << 10) | ((cp - 0x10000) & 0x3FF);
    }
    return cp << 10;
  };
  std::uint32_t ux = unit(x);
  std::uint32_t uy = unit(y);
  if (ux != uy) {
    return ux < uy ? -1 : 1;
  }
  return ca < cb ? -1 : 1;
}

int defaultKeyComparator(const Key& a, const Key& b) {
  const std::int64_t* ia = a.intIf();
  const std::int64_t* ib = b.intIf();
  if (ia && ib) {
    return *ia < *ib ? -1 : *ia > *ib ? 1 : 0;
  }
  if (ia) {
    return -1;
  }
  if (ib) {
    return 1;
  }
  return compareUtf16Order(*a.stringIf(), *b.stringIf());
}

}  // namespace vesko
