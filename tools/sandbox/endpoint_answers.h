#pragma once

#include <QJsonObject>
#include <QString>

#include "sandbox_server.h"

// An answer holding only its status.
inline QJsonObject status(const char* text) {
  return QJsonObject{{"status", QString::fromLatin1(text)}};
}

// Whether the request names the accounts' database.
inline bool isUsersDatabase(const SandboxRequest& request) {
  return request.value("dbName") == QLatin1String("users");
}
