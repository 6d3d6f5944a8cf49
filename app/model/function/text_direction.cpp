/*
 * Scans for the first character of an Arabic block, so a single one amid Latin text decides the
 * direction.
 */
#include "text_direction.h"

Qt::LayoutDirection getTextDirection(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) ||
        (u >= 0x08A0 && u <= 0x08FF)) {
      return Qt::RightToLeft;
    }
  }
  return Qt::LeftToRight;
}
