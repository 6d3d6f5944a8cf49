#pragma once

// What a run of the bundle left in its preferences file, for end-to-end tests.

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The stored values of the preferences file under `home` (empty when there
// is none).
inline QJsonObject storedPreferences(const QString& home) {
  QDirIterator it(home, {"*.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
      if (root.value("values").isObject()) {
        return root.value("values").toObject();
      }
    }
  }
  return {};
}

// A stored value as text, whatever shape the store gives it.
inline QString valueText(const QJsonObject& prefs, const char* key) {
  QJsonValue value = prefs.value(key);
  if (value.isObject() && value.toObject().contains("value")) {
    value = value.toObject().value("value");
  }
  if (value.isArray()) {
    QStringList items;
    for (const auto& item : value.toArray()) {
      items << item.toString();
    }
    return items.join("|");
  }
  if (value.isBool()) {
    return value.toBool() ? "true" : "false";
  }
  return value.toString();
}
