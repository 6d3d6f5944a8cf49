#pragma once

#include <QString>

// The text with each Arabic-Indic digit (U+0660 to U+0669) replaced by the
// ASCII digit of the same value; other characters stay.
inline QString westernDigits(QString text) {
  for (QChar& c : text) {
    if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) {
      c = QChar(u'0' + (c.unicode() - 0x0660));
    }
  }
  return text;
}
