// The title bar's light or dark look, following the user's Windows setting.
#pragma once

#include <windows.h>

// Asks the desktop window manager for the dark title bar exactly when the
// current user's "AppsUseLightTheme" is 0; leaves the title bar as it is when
// that value cannot be read as a 32-bit number. Main thread only.
void ApplySystemTheme(HWND window);
