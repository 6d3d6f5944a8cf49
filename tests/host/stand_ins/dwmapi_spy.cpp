// A spying stand-in for the desktop window manager's library (dwmapi.dll):
// Wine's own attribute call changes nothing that a test could see, so this
// one logs what the host asks for. Loaded in place of the system's library
// through WINEDLLOVERRIDES="dwmapi=n".
#include <windows.h>

#include <string>

#include "stand_in_log.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  std::string text = "DwmSetWindowAttribute window=" + stand_in::Pointer(window) +
                     " attribute=" + std::to_string(attribute) + " size=" + std::to_string(size);
  if (size == sizeof(BOOL) && value != nullptr) {
    text += " value=" + std::to_string(*static_cast<const BOOL*>(value));
  }
  stand_in::Log("dwm", text);
  return S_OK;
}
