/*
 * Carries the current user's light or dark preference from the registry to a window's title bar.
 * Nothing is cached, so a changed setting shows only after another call.
 */
#include "system_theme.h"

#include <dwmapi.h>

namespace {

constexpr const wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// The window manager's immersive dark mode attribute; older SDK headers lack
// the name.
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

void ApplySystemTheme(HWND window) {
  DWORD light_mode;
  DWORD light_mode_size = sizeof(light_mode);
  LSTATUS result = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                  RRF_RT_REG_DWORD, nullptr, &light_mode, &light_mode_size);
  if (result != ERROR_SUCCESS) {
    return;
  }
  // 0 gives TRUE and 1 gives FALSE; FALSE is sent as well, so that a title bar made dark earlier
  // turns light again.
  BOOL enable_dark_mode = light_mode == 0;
  ::DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &enable_dark_mode,
                          sizeof(enable_dark_mode));
}
