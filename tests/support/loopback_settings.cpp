// Linked into every test and benchmark program that links the application: its
// backend and time server start on a port of 127.0.0.1 where nothing listens,
// so a test or benchmark that forgets to give its own fakes is refused at once
// on the machine instead of reaching the deployment's outside defaults.
#include "services/deployment_settings.h"

namespace {

[[maybe_unused]] const bool pointedAtLoopback = [] {
  DeploymentSettings::instance().setApiBase(QStringLiteral("http://127.0.0.1:9"));
  DeploymentSettings::instance().setTimeServer(QStringLiteral("127.0.0.1:9"));
  return true;
}();

}  // namespace
