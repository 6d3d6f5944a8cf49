/*
 * Gathers the colours and fonts of the input fields into one look for the mode in effect at the
 * call; it is a plain copy, so a switch of the mode needs a new call.
 */
#include "input_decoration.h"

#include "apptextstyle.h"
#include "apptheme.h"
#include "state/appearance.h"

DecorationLook inputDecorationLook() {
  const bool dark = Appearance::instance().isDark();
  DecorationLook look;
  look.fill = dark ? QColor::fromRgba(0xFF424242) : QColor::fromRgba(0xFFFAFAFA);
  look.border = AppColor::peach;
  look.focusedBorder = AppColor::peach;
  look.errorBorder = AppColor::errorBorder;
  // Alpha 0x61 is 97 of 255, about 38 percent of white or black.
  look.disabledBorder = dark ? QColor::fromRgba(0x61FFFFFF) : QColor::fromRgba(0x61000000);
  const TextStyle label = fontStyleForLabelGrey();
  look.labelFont = label.font;
  look.labelColor = label.color;
  const TextStyle floating = dark ? fontStyleForLabelFloating() : fontStyleDefaultBold();
  look.floatingLabelFont = floating.font;
  look.floatingLabelColor = floating.color;
  const TextStyle error = fontStyleForError();
  look.errorFont = error.font;
  look.errorColor = error.color;
  look.radius = 10;
  return look;
}
