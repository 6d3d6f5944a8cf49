#pragma once

// The backend's answer of survey regions for the survey benchmarks: `count` regions of eight
// names, numbered, in one zone.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

inline QJsonObject regionsAnswer(int count) {
  const QStringList names{"Al-Ashar", "Abu Al-Khasib", "Al-Zubair", "Shatt Al-Arab",
                          "Al-Qurna", "Al-Maqal",      "Al-Jazair", "Al-Hartha"};
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    rows.append(QJsonObject{{"survey_region", QStringLiteral("%1 %2").arg(names[i % 8]).arg(i)},
                            {"survey_zone", "البصرة"}});
  }
  return QJsonObject{{"status", "success"}, {"data", rows}};
}
