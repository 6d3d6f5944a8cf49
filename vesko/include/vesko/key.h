#pragma once

// The key of a record: an integer or a text (UTF-8). A plain value type.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vesko {

class Key {
 public:
  Key() : data_(std::int64_t{0}) {}
  // Out of line: g++ 12 warns falsely about inlined moves of this variant.
  Key(const Key& other);
  Key(Key&& other) noexcept;
  Key& operator=(const Key& other);
  Key& operator=(Key&& other) noexcept;
  ~Key();
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) Key(T value)
      : data_(static_cast<std::int64_t>(value)) {}          // NOLINT: implicit by design
  Key(std::string text) : data_(std::move(text)) {}         // NOLINT
  Key(std::string_view text) : data_(std::string(text)) {}  // NOLINT
  Key(const char* text) : data_(std::string(text)) {}       // NOLINT

  bool isInt() const { return data_.index() == 0; }
  bool isString() const { return data_.index() == 1; }
  // Throw TypeError when the key is of the other kind.
  std::int64_t asInt() const;
  const std::string& asString() const;
  const std::int64_t* intIf() const { return std::get_if<std::int64_t>(&data_); }
  const std::string* stringIf() const { return std::get_if<std::string>(&data_); }

  // The integer in decimal, or the text itself.
  std::string toString() const;
  std::size_t hash() const;

  friend bool operator==(const Key& a, const Key& b) { return a.data_ == b.data_; }

 private:
  std::variant<std::int64_t, std::string> data_;
};

// The order of keys in a box: every integer before every text; integers numerically; texts by
// their UTF-16 code units. Returns <0, 0 or >0.
int defaultKeyComparator(const Key& a, const Key& b);

// Compares two UTF-8 texts in the order of their UTF-16 code units.
int compareUtf16Order(std::string_view a, std::string_view b);

inline bool keyLess(const Key& a, const Key& b) {
  const std::int64_t* ia = a.intIf();
  const std::int64_t* ib = b.intIf();
  if (ia && ib) {
    return *ia < *ib;
  }
  return defaultKeyComparator(a, b) < 0;
}

}  // namespace vesko

template <>
struct std::hash<vesko::Key> {
  std::size_t operator()(const vesko::Key& k) const { return k.hash(); }
};
