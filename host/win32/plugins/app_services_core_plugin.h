// The app-services core plug-in, linked into the program.
#pragma once

#include "vantor/vantor_engine.h"

// Called once, on the main thread, with the engine's registrar for
// "AppServicesCorePlugin".
void AppServicesCorePluginRegisterWithRegistrar(VantorPluginRegistrarRef registrar);
