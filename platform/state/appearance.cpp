/*
 * Keeps the process-wide theme mode, storing a change before announcing it.
 */
#include "appearance.h"

Appearance& Appearance::instance() {
  static Appearance appearance;
  return appearance;
}

void Appearance::setDark(bool dark) {
  if (dark == dark_) {
    return;
  }
  dark_ = dark;
  emit themeChanged(dark);
}
