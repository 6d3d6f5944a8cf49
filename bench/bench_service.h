#pragma once

// The application service of a benchmark: its preferences in `home`, not yet
// registered, so that the benchmark sets what it needs first.
#include <QString>
#include <memory>

#include "control/my_service.h"
#include "services/preferences.h"

inline std::shared_ptr<MyService> benchService(const QString& home) {
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(home + "/prefs.json");
  return service;
}
