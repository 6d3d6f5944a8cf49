/*
 * Shapes stored rows into the JSON of the answers; dates are parsed and written out again, so that
 * a text that does not parse comes out as null and not as itself.
 */
#include "report_rows.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include "sandbox_data.h"

QJsonObject answer(const char* status, const QJsonArray& rows) {
  QJsonObject object{{"status", QString::fromLatin1(status)}};
  // Any other status leaves "data" out altogether instead of giving an empty list.
  if (status == QLatin1String("success")) {
    object.insert("data", rows);
  }
  return object;
}

bool isId(const QString& text) {
  bool ok = false;
  text.toLongLong(&ok);
  return ok;
}

QJsonValue dayText(const QVariant& stored) {
  // Ten characters hold the day, so a full timestamp gives its day too.
  const QDate day = QDate::fromString(stored.toString().left(10), Qt::ISODate);
  return day.isValid() ? QJsonValue(QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd")))
                       : QJsonValue(QJsonValue::Null);
}

QJsonValue timeText(const QVariant& stored) {
  // Nineteen characters cut off fractions of a second and a zone; the "T" form then becomes the
  // form with a space.
  QString text = stored.toString().left(19);
  text.replace(QLatin1Char('T'), QLatin1Char(' '));
  const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return time.isValid()
             ? QJsonValue(QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")))
             : QJsonValue(QJsonValue::Null);
}

QJsonObject reportAnswerRow(const QVariantMap& row) {
  QJsonObject report = toJson(row);
  report.remove("report_db");
  report.insert("report_fieldate", dayText(row["report_fieldate"]));
  report.insert("report_timestamp", timeText(row["report_timestamp"]));
  return report;
}
