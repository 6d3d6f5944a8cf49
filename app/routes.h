#pragma once

#include <vector>

#include "state/route.h"

// The route table of the application: every named screen with its transition
// and back rule. The one place that lists the routes.
std::vector<RouteDef> appRoutes();
