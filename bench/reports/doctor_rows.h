/*
 * Builds the JSON body of a made-up doctor list, identical for the same count, so that benchmarks
 * can serve or decode it.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A "success" answer of the doctor list with `count` doctors, as the backend
// sends it.
inline QByteArray doctorAnswer(int count) {
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    // Multiplying by the prime 7919 scatters the name numbers, without repeats at 10,000 rows: i =
    // 1 gives 7919, i = 2 gives 5838.
    rows.append(QJsonObject{
        {"survey_id", i + 1},
        {"survey_name", QStringLiteral("Dr. Name%1 Family%2").arg(i * 7919 % count).arg(i % 97)},
        {"survey_region", QStringLiteral("Region %1").arg(i % 23)},
        {"survey_pharmacy", QStringLiteral("Pharmacy %1").arg(i % 503)},
        {"survey_class", QStringLiteral("A")},
        {"survey_speciality", QStringLiteral("Cardiology")},
        {"survey_zone", QStringLiteral("البصرة")}});
  }
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}})
      .toJson(QJsonDocument::Compact);
}
