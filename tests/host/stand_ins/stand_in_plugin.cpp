// A stand-in native plug-in library: its registration entry logs the registrar
// it was given. Built once per plug-in; STAND_IN_PLUGIN_ENTRY names the entry.
#include "plugins/native_plugins.h"
#include "stand_in_log.h"

#define STAND_IN_TEXT(x) STAND_IN_TEXT_(x)
#define STAND_IN_TEXT_(x) #x

extern "C" NATIVE_PLUGIN_EXPORT void STAND_IN_PLUGIN_ENTRY(VantorPluginRegistrarRef registrar) {
  stand_in::Log("plugin", std::string("register entry=") + STAND_IN_TEXT(STAND_IN_PLUGIN_ENTRY) +
                              " registrar=" + stand_in::Pointer(registrar));
}
