#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// One glyph of an icon font: the font (family and weight pick the style), its
// code point, and a plain character drawn in the widget font when the icon
// font is not installed.
struct FontGlyph {
  QFont font{};
  char32_t code = 0;
  QString fallback{};

  // Whether the icon font can draw the glyph.
  bool available() const;
  bool operator==(const FontGlyph& other) const = default;
};

// The glyph drawn centred in a square of `size` logical pixels; drawn once per glyph, colour,
// size and ratio, and kept. UI thread only.
QPixmap glyphPixmap(const FontGlyph& glyph, QColor color, int size, qreal devicePixelRatio = 2.0);
QIcon glyphIcon(const FontGlyph& glyph, QColor color, int size);
