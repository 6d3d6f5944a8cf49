/*
 * Checks two kinds of scalar values: an instant in milliseconds, refused outside a range symmetric
 * around the epoch, and a whole number of any size, kept as decimal text.
 */
#include "vesko/date_time.h"

#include <string>

#include "vesko/big_int.h"
#include "vesko/errors.h"

namespace vesko {

DateTime::DateTime(std::int64_t millisecondsSinceEpoch, bool isUtc)
    : ms_(millisecondsSinceEpoch), utc_(isUtc) {
  if (ms_ < -kMaxMillisecondsSinceEpoch || ms_ > kMaxMillisecondsSinceEpoch) {
    throw RangeError("DateTime is outside valid range: " + std::to_string(ms_));
  }
}

DateTime DateTime::withoutTimeZone(std::int64_t millisecondsSinceEpoch) {
  // Goes through the constructor, so its range check holds here too.
  DateTime d(millisecondsSinceEpoch, false);
  d.withoutTimeZone_ = true;
  return d;
}

BigInt BigInt::parse(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) {
    throw FormatError("Could not parse BigInt: " + std::string(text));
  }
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') {
      throw FormatError("Could not parse BigInt: " + std::string(text));
    }
  }
  // Stops before the last digit, so "000" leaves "0". With the sign rule below, "-007" becomes
  // "-7", and "-0" becomes "0".
  while (i + 1 < text.size() && text[i] == '0') {
    ++i;
  }
  std::string digits(text.substr(i));
  if (negative && digits != "0") {
    digits.insert(digits.begin(), '-');
  }
  return BigInt(std::move(digits));
}

}  // namespace vesko
