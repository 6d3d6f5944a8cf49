#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The fixed vocabularies of the application. Each list is built on first use
// and never changes; read from the UI thread.
struct AppList {
  static const QStringList& zonesList();
  // Zone text to the word used in push topics.
  static const QMap<QString, QString>& translatedZones();
};
