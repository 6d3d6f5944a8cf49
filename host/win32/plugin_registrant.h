// Registration of the program's native plug-ins with the UI engine.
#pragma once

#include "vantor/vantor_engine.h"

// Registers the six native plug-ins with `engine`, in their fixed order. Main
// thread only, once per engine.
void RegisterPluginsWithEngine(VantorEngineRef engine);
