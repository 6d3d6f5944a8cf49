#pragma once

// What a run of the bundle left in its home folder: the stored preferences
// and the bytes of every file.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

inline QJsonObject storedPreferences(const QString& home) {
  QDirIterator it(home, {"*.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      if (bytes.contains("logedIn")) {
        return QJsonDocument::fromJson(bytes).object().value("values").toObject();
      }
    }
  }
  return {};
}

inline QByteArray allFiles(const QString& home) {
  QByteArray bytes;
  QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      bytes += file.readAll();
    }
  }
  return bytes;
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
