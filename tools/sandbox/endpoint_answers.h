#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include "sandbox_data.h"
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

// Whether the request names the drug-store database.
inline bool isDrugStoreDatabase(const SandboxRequest& request) {
  return request.value("dbName") == QLatin1String("drug_store");
}

// "success" with the rows as its data.
inline QJsonObject successRows(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

// The zones of a comma-separated text for an SQL "IN (...)": one "?" a zone
// in `marks`, the zones without their blanks in `zones`.
struct ZoneParameters {
  QString marks;
  QVariantList zones;
};
inline ZoneParameters zoneParameters(const QString& text) {
  QStringList marks;
  ZoneParameters parameters;
  for (const QString& zone : text.split(',', Qt::SkipEmptyParts)) {
    marks << QStringLiteral("?");
    parameters.zones << zone.trimmed();
  }
  parameters.marks = marks.join(QStringLiteral(", "));
  return parameters;
}
