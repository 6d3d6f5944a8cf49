#pragma once

#include "app_fonts.h"
#include "widgets/font_icon.h"

// Glyphs of the bundled icon font, each with the character drawn when the
// font is missing.
namespace AppIcons {

inline FontGlyph regular(char32_t code, const QString& fallback) {
  return {AppFonts::icons(false), code, fallback};
}
inline FontGlyph solid(char32_t code, const QString& fallback) {
  return {AppFonts::icons(true), code, fallback};
}

inline FontGlyph circleLeft() {
  return regular(0xF359, QStringLiteral("\u2190"));
}
inline FontGlyph circleRight() {
  return regular(0xF35A, QStringLiteral("\u2192"));
}
inline FontGlyph house() {
  return solid(0xF015, QStringLiteral("\u2302"));
}
inline FontGlyph plus() {
  return solid(0x2B, QStringLiteral("+"));
}
inline FontGlyph penToSquare() {
  return regular(0xF044, QStringLiteral("\u270E"));
}
inline FontGlyph magnifier() {
  return solid(0xF002, QStringLiteral("\u2315"));
}
inline FontGlyph caretDown() {
  return solid(0xF0D7, QStringLiteral("\u25BE"));
}
inline FontGlyph calendar() {
  return regular(0xF133, QStringLiteral("\u25A6"));
}
inline FontGlyph chevronLeft() {
  return solid(0xF053, QStringLiteral("\u2039"));
}
inline FontGlyph chevronRight() {
  return solid(0xF054, QStringLiteral("\u203A"));
}
inline FontGlyph eye() {
  return regular(0xF06E, QStringLiteral("\u25C9"));
}
inline FontGlyph eyeSlash() {
  return regular(0xF070, QStringLiteral("\u25CE"));
}
inline FontGlyph envelope() {
  return regular(0xF0E0, QStringLiteral("\u2709"));
}
inline FontGlyph lock() {
  return solid(0xF023, QStringLiteral("\u25A3"));
}
inline FontGlyph user() {
  return regular(0xF007, QStringLiteral("\u25CF"));
}
inline FontGlyph locationDot() {
  return solid(0xF3C5, QStringLiteral("\u25C9"));
}

}  // namespace AppIcons
