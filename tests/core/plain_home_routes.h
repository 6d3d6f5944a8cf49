#pragma once

#include <QWidget>
#include <vector>

#include "routes.h"

// The application's route table with a plain page for "/home": the home shell
// needs a signed-in user's services and the record store.
inline std::vector<RouteDef> routesWithPlainHome() {
  std::vector<RouteDef> table = appRoutes();
  for (RouteDef& route : table) {
    if (route.name == "/home") {
      route.build = [] { return new QWidget; };
    }
  }
  return table;
}
