#include "font_icon.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>

namespace {

QString textOf(char32_t code) {
  return QString::fromUcs4(&code, 1);
}

// Screens set their icons again at every refresh (a tab switch, a theme switch); drawing the
// glyphs each time cost a frame's worth on the home shell. Icons are few (a glyph in a colour
// and size), so every one drawn is kept; the bound only guards against a caller that animates
// colours. Pixmaps go to the shared pixmap cache.
constexpr qsizetype kMaxCachedIcons = 1024;

// Whether the icon font draws the glyph is part of the key: a font registered later draws what
// the fallback stood in for.
QString cacheKey(const FontGlyph& glyph, QColor color, int size) {
  return QStringLiteral("%1|%2|%3|%4|%5|%6")
      .arg(glyph.font.key())
      .arg(glyph.available() ? 1 : 0)
      .arg(static_cast<uint>(glyph.code))
      .arg(glyph.fallback)
      .arg(color.rgba())
      .arg(size);
}

}  // namespace

bool FontGlyph::available() const {
  if (QFontInfo(font).family() != font.family()) {
    return false;  // the family is missing and another font stands in
  }
  return QFontMetricsF(font).inFontUcs4(code);
}

QPixmap glyphPixmap(const FontGlyph& glyph, QColor color, int size, qreal devicePixelRatio) {
  const QString key =
      QStringLiteral("glyph %1 %2").arg(cacheKey(glyph, color, size)).arg(devicePixelRatio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) {
    return pixmap;
  }
  pixmap = QPixmap(QSize(size, size) * devicePixelRatio);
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
  painter.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QIcon glyphIcon(const FontGlyph& glyph, QColor color, int size) {
  static QHash<QString, QIcon> cache;
  const QString key = cacheKey(glyph, color, size);
  if (const auto found = cache.constFind(key); found != cache.cend()) {
    return *found;
  }
  if (cache.size() >= kMaxCachedIcons) {
    cache.clear();
  }
  QIcon icon;
  const QPixmap normal = glyphPixmap(glyph, color, size);
  icon.addPixmap(normal, QIcon::Normal);
  icon.addPixmap(normal, QIcon::Active);
  QColor disabled = color;
  disabled.setAlphaF(0.4);
  icon.addPixmap(glyphPixmap(glyph, disabled, size), QIcon::Disabled);
  cache.insert(key, icon);
  return icon;
}
