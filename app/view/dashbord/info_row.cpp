/*
 * Paints one card line and supplies its metrics: height tells a card how much room a row takes,
 * paint draws the icon and then the text in the rectangle the caller picked. Nothing is kept
 * between calls, so the caller must pass the same base font to both.
 */
#include "view/dashbord/info_row.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

#include "model/function/text_direction.h"

namespace dashbordview {

QFont InfoRow::font(const QFont& base) const {
  QFont result = base;
  result.setPixelSize(kTextSize);
  result.setBold(bold);
  return result;
}

// Measured without bold, so a card can count on one height for its rows; the icon's 20 pixels are
// the lower bound.
int InfoRow::height(const QFont& base) {
  QFont sized = base;
  sized.setPixelSize(kTextSize);
  return std::max(kIconSize, QFontMetrics(sized).height());
}

void InfoRow::paint(QPainter& painter,
                    const QRect& rect,
                    const QFont& base,
                    QColor textColor,
                    QColor iconColor) const {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QRect iconRect(rect.left(), rect.top() + (rect.height() - kIconSize) / 2, kIconSize,
                       kIconSize);
  painter.drawPixmap(iconRect, glyphPixmap(icon, iconColor, kIconSize, std::max(ratio, 1.0)));
  const QRect textRect = rect.adjusted(kIconSize + kGap, 0, 0, 0);
  const QFont textFont = font(base);
  painter.setFont(textFont);
  painter.setPen(textColor);
  // The text goes through drawText as plain text: a name is never markup.
  const QString shown = QFontMetrics(textFont).elidedText(
      QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight, textRect.width());
  // AlignAbsolute keeps right-to-left text at the left beside its icon; the direction comes from
  // the full text, not the shortened one.
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  option.setTextDirection(getTextDirection(text));
  option.setWrapMode(QTextOption::NoWrap);
  painter.drawText(textRect, shown, option);
}

}  // namespace dashbordview
