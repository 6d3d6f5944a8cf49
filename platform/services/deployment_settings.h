#pragma once

#include <QString>

#include "app_services.h"

// The settings of a deployment: the backend's base address, the time server,
// the product's web site and the app-services client options. Read from "deployment.json" in the
// bundle's data folder; each of KESTALON_API_BASE and KESTALON_TIME_SERVER in
// the environment overrides its value. Process-wide; loaded once at start-up.
class DeploymentSettings {
 public:
  static DeploymentSettings& instance();

  // Reads `dataDir`/deployment.json; a missing file keeps the built-in defaults.
  // Throws when the file exists but cannot be read as settings.
  void load(const QString& dataDir);

  // Without a trailing "/".
  QString apiBase() const;
  QString timeServer() const;
  // The root address of the product's web site, as shared with others.
  QString webSite() const { return webSite_; }
  const AppServicesOptions& appServicesOptions() const { return options_; }

  void setApiBase(const QString& base) { apiBase_ = base; }
  void setTimeServer(const QString& host) { timeServer_ = host; }
  void setWebSite(const QString& address) { webSite_ = address; }

 private:
  DeploymentSettings();

  QString apiBase_;
  QString timeServer_;
  QString webSite_;
  AppServicesOptions options_;
};
