// A stand-in application library (data\app.so): its entry logs where it was
// loaded from and the arguments it was given, then reports a good start.
// Built a second time with STAND_IN_DECOY as the library planted in a foreign
// working folder, which must never be loaded.
#include <windows.h>

#include <string>

#include "stand_in_log.h"
#include "vantor/vantor_app.h"

namespace {

std::string ThisModulePath() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModulePath), &module);
  wchar_t path[MAX_PATH * 4];
  DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH * 4);
  return stand_in::Utf8(std::wstring(path, length));
}

}  // namespace

extern "C" __declspec(dllexport) int app_main(const VantorAppContext* context) {
#if defined(STAND_IN_DECOY)
  const char* kModule = "decoy_app";
#else
  const char* kModule = "app";
#endif
  stand_in::Log(kModule, "main path=" + stand_in::Hex(ThisModulePath()) +
                             " argc=" + std::to_string(context->argc));
  for (int i = 0; i < context->argc; i++) {
    stand_in::Log(kModule,
                  "arg index=" + std::to_string(i) + " utf8=" + stand_in::Hex(context->argv[i]));
  }
  context->report_started(context->engine, 1, nullptr);
  return 0;
}
