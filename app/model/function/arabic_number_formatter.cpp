#include "arabic_number_formatter.h"

TextEditValue ArabicToWesternNumberFormatter::operator()(const TextEditValue& oldValue,
                                                         const TextEditValue& newValue) const {
  TextEditValue result = newValue;
  for (QChar& c : result.text) {
    if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) {
      c = QChar(u'0' + (c.unicode() - 0x0660));
    }
  }
  for (const QChar c : result.text) {
    if (c < u'0' || c > u'9') {
      return oldValue;
    }
  }
  return result;
}
