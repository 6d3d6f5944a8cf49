#include "plugins/app_services_core_plugin.h"

void AppServicesCorePluginRegisterWithRegistrar(VantorPluginRegistrarRef registrar) {
  // The desktop app-services client runs inside the application library; the
  // core has no native side beyond the registrar the engine made for its name.
  (void)registrar;
}
