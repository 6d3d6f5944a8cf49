/*
 * Resolves each deployment value from up to three layers: built-in defaults set by the
 * constructor, the JSON file read by load(), and environment variables. The environment is
 * consulted at each call of apiBase() and timeServer(), not in load(), so it also wins over values
 * given to the setters. load() should therefore run before the getters are relied on, but need not
 * run at all.
 */
#include "deployment_settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// Used when the deployment file gives no value of its own.
const char kDefaultApiBase[] = "https://api.kestalon.app";
const char kDefaultTimeServer[] = "pool.ntp.org";
const char kDefaultWebSite[] = "https://kestalon.app/";

QString fromEnvironment(const char* name, const QString& fallback) {
  // A variable that is set but empty counts as unset.
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

}  // namespace

DeploymentSettings& DeploymentSettings::instance() {
  static DeploymentSettings settings;
  return settings;
}

DeploymentSettings::DeploymentSettings()
    : apiBase_(QString::fromLatin1(kDefaultApiBase)),
      timeServer_(QString::fromLatin1(kDefaultTimeServer)),
      webSite_(QString::fromLatin1(kDefaultWebSite)) {}

void DeploymentSettings::load(const QString& dataDir) {
  QFile file(QDir(dataDir).filePath(QStringLiteral("deployment.json")));
  if (!file.exists()) {
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Cannot read the deployment settings " +
                             file.fileName().toStdString());
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // Both throws come before the first assignment, so a file that is refused leaves the current
  // settings as they were.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    throw std::runtime_error("The deployment settings " + file.fileName().toStdString() +
                             " are not a JSON object");
  }
  const QJsonObject root = document.object();
  auto text = [&root](const char* key, const QString& fallback) {
    const QJsonValue value = root.value(QLatin1String(key));
    // A missing key or a value that is no string keeps the current value, while an empty string in
    // the file replaces it.
    return value.isString() ? value.toString() : fallback;
  };
  apiBase_ = text("api_base", apiBase_);
  timeServer_ = text("time_server", timeServer_);
  webSite_ = text("web_site", webSite_);
  // A missing or mistyped section gives an empty object, so the options below become empty texts
  // instead of keeping earlier values.
  const QJsonObject client = root.value(QStringLiteral("app_services")).toObject();
  auto option = [&client](const char* key) { return client.value(QLatin1String(key)).toString(); };
  options_.apiKey = option("api_key");
  options_.appId = option("app_id");
  options_.messagingSenderId = option("messaging_sender_id");
  options_.projectId = option("project_id");
  options_.authDomain = option("auth_domain");
  options_.storageBucket = option("storage_bucket");
  options_.measurementId = option("measurement_id");
}

QString DeploymentSettings::apiBase() const {
  QString base = fromEnvironment("KESTALON_API_BASE", apiBase_);
  // Strips repeated slashes too: "host/api//" becomes "host/api".
  while (base.endsWith(QLatin1Char('/'))) {
    base.chop(1);
  }
  return base;
}

QString DeploymentSettings::timeServer() const {
  return fromEnvironment("KESTALON_TIME_SERVER", timeServer_);
}
