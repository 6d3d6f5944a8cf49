#include "font_icon.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

namespace {

QString textOf(char32_t code) {
  return QString::fromUcs4(&code, 1);
}

}  // namespace

bool FontGlyph::available() const {
  if (QFontInfo(font).family() != font.family()) {
    return false;  // the family is missing and another font stands in
  }
  return QFontMetricsF(font).inFontUcs4(code);
}

QPixmap glyphPixmap(const FontGlyph& glyph, QColor color, int size, qreal devicePixelRatio) {
  QPixmap pixmap(QSize(size, size) * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color);
  const bool iconFont = glyph.available();
  QFont font = iconFont ? glyph.font : QFont();
  // Icon-font glyphs fill their em box; a fallback character is drawn a bit larger.
  font.setPixelSize(iconFont ? qRound(size * 0.86) : size);
  painter.setFont(font);
  const QString text = iconFont ? textOf(glyph.code) : glyph.fallback;
  painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, text);
  return pixmap;
}

QIcon glyphIcon(const FontGlyph& glyph, QColor color, int size) {
  QIcon icon;
  icon.addPixmap(glyphPixmap(glyph, color, size), QIcon::Normal);
  icon.addPixmap(glyphPixmap(glyph, color, size), QIcon::Active);
  QColor disabled = color;
  disabled.setAlphaF(0.4);
  icon.addPixmap(glyphPixmap(glyph, disabled, size), QIcon::Disabled);
  return icon;
}
