#pragma once

#include <QJsonObject>
#include <QSet>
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

// The zones of a comma-separated text, without the blanks around them.
inline QSet<QString> zonesOf(const QString& text) {
  QSet<QString> zones;
  for (const QString& zone : text.split(',')) {
    if (!zone.trimmed().isEmpty()) {
      zones.insert(zone.trimmed());
    }
  }
  return zones;
}
