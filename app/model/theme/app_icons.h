/*
 * Pairs each icon's code point with a font and a fallback text, giving widgets a ready FontGlyph.
 * The named functions go through regular() or solid(), which pick the font style. Each call builds
 * a new value and keeps no state. The functions do not look at the layout direction, so a caller
 * that mirrors its screen has to choose between the left and right glyphs itself.
 */
#pragma once

#include "app_fonts.h"
#include "widgets/font_icon.h"

// Glyphs of the bundled icon font, each with the character drawn when the
// font is missing.
namespace AppIcons {

// Regular and solid are one family told apart by weight, so the same code can serve both, as
// 0xF007 does in user() and userSolid(). The free regular style holds far fewer icons than the
// solid one; check that a code exists there before using it.
inline FontGlyph regular(char32_t code, const QString& fallback) {
  return {AppFonts::icons(false), code, fallback};
}
inline FontGlyph solid(char32_t code, const QString& fallback) {
  return {AppFonts::icons(true), code, fallback};
}
// Brands is a separate family, so codes for the other two styles do not carry over.
inline FontGlyph brands(char32_t code, const QString& fallback) {
  return {AppFonts::brandIcons(), code, fallback};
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
// The one code here outside the private use area: 0x2B is the ordinary plus sign, the same
// character as its fallback.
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
inline FontGlyph userSolid() {
  return solid(0xF007, QStringLiteral("\u25CF"));
}
inline FontGlyph gear() {
  return solid(0xF013, QStringLiteral("\u2699"));
}
// The ringing bell while something is unread, the outlined one otherwise.
inline FontGlyph bell(bool active) {
  // Both states share one code and differ in weight alone. The fallbacks are two different
  // characters, so the states can still be told apart without the icon font.
  return active ? solid(0xF0F3, QStringLiteral("\u266A"))
                : regular(0xF0F3, QStringLiteral("\u266B"));
}
// Shares its fallback with envelope(), so the two look alike when the icon font is missing.
inline FontGlyph message() {
  return solid(0xF27A, QStringLiteral("\u2709"));
}
inline FontGlyph circleCheck() {
  return regular(0xF058, QStringLiteral("\u2714"));
}
inline FontGlyph circleExclamation() {
  return solid(0xF06A, QStringLiteral("!"));
}
inline FontGlyph tag() {
  return solid(0xF02B, QStringLiteral("\u2023"));
}
inline FontGlyph newspaper() {
  return regular(0xF1EA, QStringLiteral("\u2637"));
}
inline FontGlyph bullhorn() {
  return solid(0xF0A1, QStringLiteral("\u2691"));
}
inline FontGlyph sun() {
  return regular(0xF185, QStringLiteral("\u2600"));
}
inline FontGlyph moon() {
  return regular(0xF186, QStringLiteral("\u263E"));
}
inline FontGlyph clock() {
  return regular(0xF017, QStringLiteral("\u231A"));
}
inline FontGlyph shareNodes() {
  return solid(0xF1E0, QStringLiteral("\u2197"));
}
inline FontGlyph phoneVolume() {
  return solid(0xF2A0, QStringLiteral("\u260E"));
}
inline FontGlyph circleInfo() {
  return solid(0xF05A, QStringLiteral("i"));
}
inline FontGlyph rightFromBracket() {
  return solid(0xF2F5, QStringLiteral("\u21E5"));
}
inline FontGlyph paperPlane() {
  return solid(0xF1D8, QStringLiteral("\u27A4"));
}

// Has the same fallback as phoneVolume(); only the icon font shows the difference.
inline FontGlyph phone() {
  return solid(0xF095, QStringLiteral("\u260E"));
}
inline FontGlyph locationDot() {
  return solid(0xF3C5, QStringLiteral("\u25C8"));
}
inline FontGlyph userPen() {
  return solid(0xF4FF, QStringLiteral("\u270E"));
}
inline FontGlyph userMinus() {
  return solid(0xF503, QStringLiteral("\u2212"));
}
inline FontGlyph arrowLeft() {
  return solid(0xF060, QStringLiteral("\u2190"));
}
inline FontGlyph arrowDown() {
  return solid(0xF063, QStringLiteral("\u2193"));
}
inline FontGlyph circleQuestion() {
  return solid(0xF059, QStringLiteral("?"));
}
inline FontGlyph xmark() {
  return solid(0xF00D, QStringLiteral("\u2715"));
}
inline FontGlyph circleXmark() {
  return solid(0xF057, QStringLiteral("\u2716"));
}
inline FontGlyph hourglass() {
  return solid(0xF252, QStringLiteral("\u231B"));
}
// check(), checkDouble() and circleCheck() all fall back to the same tick, so a meaning that rests
// on one or two ticks needs the icon font.
inline FontGlyph check() {
  return solid(0xF00C, QStringLiteral("\u2714"));
}
inline FontGlyph checkDouble() {
  return solid(0xF560, QStringLiteral("\u2714"));
}
// Falls back to the same cross as circleXmark().
inline FontGlyph trash() {
  return solid(0xF2ED, QStringLiteral("\u2716"));
}

}  // namespace AppIcons
