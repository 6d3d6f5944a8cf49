// Registration entries of the native plug-in libraries that the program
// imports; the system loads them with the program. Each entry is called once,
// on the main thread, with the registrar that the engine gives for the
// plug-in's name.
#pragma once

#include "vantor/vantor_engine.h"

#if defined(NATIVE_PLUGIN_BUILD)
#define NATIVE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define NATIVE_PLUGIN_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// network_connectivity_plugin.dll
NATIVE_PLUGIN_EXPORT void NetworkConnectivityPluginRegisterWithRegistrar(
    VantorPluginRegistrarRef registrar);
// local_time_zone_plugin.dll
NATIVE_PLUGIN_EXPORT void LocalTimeZonePluginRegisterWithRegistrar(
    VantorPluginRegistrarRef registrar);
// vector_animation_plugin.dll
NATIVE_PLUGIN_EXPORT void VectorAnimationPluginRegisterWithRegistrar(
    VantorPluginRegistrarRef registrar);
// share_sheet_plugin.dll
NATIVE_PLUGIN_EXPORT void ShareSheetPluginRegisterWithRegistrar(VantorPluginRegistrarRef registrar);
// url_opener_plugin.dll
NATIVE_PLUGIN_EXPORT void UrlOpenerPluginRegisterWithRegistrar(VantorPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
