#include "plugin_registrant.h"

#include "plugins/app_services_core_plugin.h"
#include "plugins/native_plugins.h"

void RegisterPluginsWithEngine(VantorEngineRef engine) {
  NetworkConnectivityPluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "NetworkConnectivityPlugin"));
  AppServicesCorePluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "AppServicesCorePlugin"));
  LocalTimeZonePluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "LocalTimeZonePlugin"));
  VectorAnimationPluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "VectorAnimationPlugin"));
  ShareSheetPluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "ShareSheetPlugin"));
  UrlOpenerPluginRegisterWithRegistrar(
      VantorEngineGetPluginRegistrarForName(engine, "UrlOpenerPlugin"));
}
