/*
 * Keeps the flag, the stored preference and Appearance in step: loading goes from the preference
 * to the flag, toggling from the flag to the preference, and both end by passing the flag to
 * Appearance.
 */
#include "theme_services.h"

#include "control/my_service.h"
#include "state/appearance.h"
#include "state/services.h"

ThemeController::ThemeController() {
  loadTheme();
}

void ThemeController::loadTheme() {
  auto service = Services::instance().put(std::make_shared<MyService>());
  isDarkMode.set(service->prefs().getBool(key).value_or(false));
  Appearance::instance().setDark(isDarkMode());
}

void ThemeController::toggleTheme() {
  isDarkMode.set(!isDarkMode());
  myService().prefs().setBool(key, isDarkMode());
  Appearance::instance().setDark(isDarkMode());
}
