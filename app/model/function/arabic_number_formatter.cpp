/*
 * Converts the digits first, then checks the whole text, so "12a" brings back the old value.
 */
#include "arabic_number_formatter.h"

#include "widgets/western_digits.h"

TextEditValue ArabicToWesternNumberFormatter::operator()(const TextEditValue& oldValue,
                                                         const TextEditValue& newValue) const {
  TextEditValue result = newValue;
  result.text = westernDigits(result.text);
  // Empty text passes, so the field can be cleared.
  for (const QChar c : result.text) {
    if (c < u'0' || c > u'9') {
      return oldValue;
    }
  }
  return result;
}
