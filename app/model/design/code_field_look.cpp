/*
 * Reads the theme once and returns plain values, so a field needs a new look after a theme change.
 */
#include "code_field_look.h"

#include "model/theme/apptextstyle.h"
#include "model/theme/apptheme.h"
#include "state/appearance.h"

OneTimeCodeField::Look codeFieldLook() {
  const bool dark = Appearance::instance().isDark();
  OneTimeCodeField::Look look;
  look.font = fontStyle16TextField().font;
  look.font.setPixelSize(24);
  look.text = fontStyle16TextField().color;
  look.fill = AppTheme::current().inputFill;
  look.border = dark ? AppColor::peach : QColor(Qt::black);
  // Focus does not change the outline's colour.
  look.focusedBorder = look.border;
  return look;
}
