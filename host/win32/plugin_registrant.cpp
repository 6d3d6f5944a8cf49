/*
 * Walks a fixed table that pairs each plug-in's name with its registration function, asks the
 * engine for the registrar of that name and hands it straight to the function. Another plug-in
 * needs one more row; rows are registered from top to bottom.
 */
#include "plugin_registrant.h"

#include "plugins/app_services_core_plugin.h"
#include "plugins/native_plugins.h"

void RegisterPluginsWithEngine(VantorEngineRef engine) {
  struct NativePlugin {
    const char* name;
    void (*register_with_registrar)(VantorPluginRegistrarRef registrar);
  };
  const NativePlugin plugins[] = {
      {"NetworkConnectivityPlugin", NetworkConnectivityPluginRegisterWithRegistrar},
      {"AppServicesCorePlugin", AppServicesCorePluginRegisterWithRegistrar},
      {"LocalTimeZonePlugin", LocalTimeZonePluginRegisterWithRegistrar},
      {"VectorAnimationPlugin", VectorAnimationPluginRegisterWithRegistrar},
      {"ShareSheetPlugin", ShareSheetPluginRegisterWithRegistrar},
      {"UrlOpenerPlugin", UrlOpenerPluginRegisterWithRegistrar},
  };
  for (const NativePlugin& plugin : plugins) {
    plugin.register_with_registrar(VantorEngineGetPluginRegistrarForName(engine, plugin.name));
  }
}
