/*
 * Defines the application's text styles, each a font with a colour chosen for the light or dark
 * appearance. The named functions call style(), which reads Appearance at that moment, so a
 * TextStyle is a snapshot: after a switch it must be fetched and applied again. A style reaches a
 * widget through applyTo() or a style sheet through css().
 */
#include "apptextstyle.h"

#include <QPalette>
#include <QWidget>

#include "state/appearance.h"
#include "widgets/kept_palette.h"

namespace {

TextStyle style(int pixelSize, QFont::Weight weight, QColor light, QColor dark) {
  TextStyle result;
  result.font.setFamily(QStringLiteral("Ubuntu"));
  // Size 0 leaves the default font's size in place.
  if (pixelSize > 0) {
    result.font.setPixelSize(pixelSize);
  }
  result.font.setWeight(weight);
  result.color = Appearance::instance().isDark() ? dark : light;
  return result;
}

// The values are ARGB, and the leading FF makes each colour opaque.
const QColor peach = QColor::fromRgba(0xFFF1CCB3);
const QColor black = QColor::fromRgba(0xFF000000);
const QColor white = QColor::fromRgba(0xFFFFFFFF);
const QColor grey = QColor::fromRgba(0xFF9E9E9E);
const QColor red = QColor::fromRgba(0xFFF81100);

}  // namespace

// Three roles are set because labels draw with WindowText, input fields with Text and buttons with
// ButtonText.
void TextStyle::applyTo(QWidget* widget) const {
  setKeptFont(widget, font);
  setKeptColors(
      widget,
      {{QPalette::WindowText, color}, {QPalette::Text, color}, {QPalette::ButtonText, color}});
}

QString TextStyle::css() const {
  QString result = QStringLiteral("font-family: \"%1\"; font-weight: %2; color: %3;")
                       .arg(font.family())
                       .arg(font.weight())
                       .arg(color.name(QColor::HexArgb));
  // pixelSize() is -1 for a font sized in points, and the rule is then left out so that the size
  // is inherited.
  if (font.pixelSize() > 0) {
    result += QStringLiteral(" font-size: %1px;").arg(font.pixelSize());
  }
  return result;
}

TextStyle fontStyle15Bold() {
  return style(15, QFont::Bold, black, peach);
}
TextStyle fontStyle15() {
  return style(15, QFont::Normal, black, peach);
}
TextStyle fontStyle15Grey() {
  return style(15, QFont::Normal, grey, grey);
}
TextStyle fontStyle16TextField() {
  return style(16, QFont::Normal, black, white);
}
TextStyle fontStyle18() {
  return style(18, QFont::Normal, black, peach);
}
TextStyle fontStyle18bold() {
  return style(18, QFont::Bold, black, peach);
}
TextStyle fontStyle20w500() {
  return style(20, QFont::Bold, black, peach);
}
// Black in both appearances, so it needs a background that stays light in the dark one.
TextStyle fontStyle20w500Black() {
  return style(20, QFont::Bold, black, black);
}
TextStyle fontStyleDefault() {
  return style(15, QFont::Bold, black, black);
}
TextStyle fontStyleDefaultBold() {
  return style(0, QFont::Bold, black, peach);
}
TextStyle fontStyle14Button() {
  return style(14, QFont::Bold, black, black);
}
TextStyle fontStyle15ButtonRed() {
  return style(15, QFont::Bold, white, white);
}
TextStyle fontStyle13W500() {
  return style(13, QFont::Medium, black, peach);
}
TextStyle fontStyleForAppbar() {
  TextStyle result = style(20, QFont::Bold, black, peach);
  // One extra pixel between letters; css() does not write it, so it takes effect through the font
  // alone.
  result.font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  return result;
}
TextStyle fontStyleForLabelFloating() {
  return style(15, QFont::Bold, peach, peach);
}
TextStyle fontStyleForLabelGrey() {
  return style(13, QFont::Normal, grey, grey);
}
TextStyle fontStyleForError() {
  return style(13, QFont::Bold, red, red);
}
