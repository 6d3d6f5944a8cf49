#pragma once

// An integer of any size, held as its canonical decimal text (optional "-", no leading zeros).
// The store only keeps and compares such numbers; it does no arithmetic.

#include <cstdint>
#include <string>
#include <string_view>

namespace vesko {

class BigInt {
 public:
  explicit BigInt(std::int64_t value) : text_(std::to_string(value)) {}
  // Accepts an optional sign and decimal digits; throws FormatError otherwise.
  static BigInt parse(std::string_view text);

  const std::string& toString() const { return text_; }
  friend bool operator==(const BigInt& a, const BigInt& b) { return a.text_ == b.text_; }

 private:
  explicit BigInt(std::string canonical) : text_(std::move(canonical)) {}
  std::string text_;
};

}  // namespace vesko
