/*
 * Builds a made-up user list as JSON text, deriving each row from its index and `count` alone, so
 * equal counts give equal bytes and repeated timings work on the same input.
 */
#pragma once

// The answer of the user list for a company of `count` users, as the backend
// sends it: every member of a row, secrets included, one in fifty pending.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// A `count` of zero gives an empty `data` array; above 271,182 the int product `i * 7919` would
// overflow.
inline QByteArray usersAnswer(int count) {
  static const QStringList zones{"البصرة", "النجف", "بابل", "كربلاء", "بغداد /الكرخ", "نينوى"};
  static const QStringList positions{"Medical Rep.", "Team leader", "Supervisor", "MSL",
                                     "MSL Junior",   "H.R.",        "Manager"};
  QJsonArray rows;
  for (int i = 0; i < count; ++i) {
    // Days stop at 28 so that each date exists in any month, February included; birth and hiring
    // dates go unpadded ("1970-1-1" for row 0), the timestamps padded.
    QJsonObject row{
        {"users_id", i + 1},
        {"users_birth", QString("19%1-%2-%3").arg(70 + i % 30).arg(1 + i % 12).arg(1 + i % 28)},
        {"users_hiring", QString("20%1-%2-%3").arg(10 + i % 15).arg(1 + i % 12).arg(1 + i % 28)},
        {"users_position", positions[i % positions.size()]},
        {"users_zone", zones[i % zones.size()] + ", " + zones[(i + 1) % zones.size()]},
        {"users_adress", zones[(i + 2) % zones.size()]},
        {"users_phone", QString("0770%1").arg(1000000 + i)},
        {"users_email", QString("user%1@kestalon.demo").arg(i + 1)},
        {"users_password", QString("$2y$10$%1hashedpasswordtextofsixtycharacters").arg(i)},
        {"users_image", QString("user%1.jpg").arg(i + 1)},
        {"users_otp", 10000 + i},
        {"users_otp_approve", 1},
        {"users_info", 1},
        {"users_approved", i % 7 == 0 ? 0 : 1},
        {"users_rule", i % 3},
        {"users_creation", QString("2024-%1-%2 09:30:00")
                               .arg(1 + i % 12, 2, 10, QChar('0'))
                               .arg(1 + i % 28, 2, 10, QChar('0'))},
        {"users_enter", QString("2026-02-%1 08:%2:00")
                            .arg(1 + i % 28, 2, 10, QChar('0'))
                            .arg(i % 60, 2, 10, QChar('0'))},
        {"users_version", "1.4.0"},
        {"users_company", "DemoPharma"},
        {"users_token", QString("fcm-token-%1-abcdefghijklmnopqrstuvwxyz").arg(i)}};
    // Rows 0, 50, 100 and so on lack the key altogether, 40 of 2,000, yet still count as rows.
    if (i % 50 != 0) {
      // Multiplying by the prime 7919 scatters the names without repeating a number unless `count`
      // is a multiple of it: with 2,000 users, row 1 is "Name1919 Family1", row 2 "Name1838
      // Family2".
      row.insert("users_name", QString("Name%1 Family%2").arg(i * 7919 % count).arg(i % 97));
    }
    rows.append(row);
  }
  // `toJson()` indents by default, so the byte count and parse times include that whitespace.
  return QJsonDocument(QJsonObject{{"status", "success"}, {"data", rows}}).toJson();
}
