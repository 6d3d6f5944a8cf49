/*
 * Reads the backend's date-time texts and writes them back as ISO text or a QDateTime. Texts of
 * the usual 19-character shape are cut up by position; others go to Qt's parser, and those with a
 * zone are converted to UTC. The `utc` flag carries that distinction into both output methods.
 */
#include "model/dashbord/backend_date_time.h"

namespace {

// Digits at [from, from + count), or -1.
int fixedDigits(const QString& text, int from, int count) {
  // The caller must have checked the length. Only ASCII digits count; "05" gives 0, then 0 * 10 +
  // 5 = 5.
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + (c - u'0');
  }
  return value;
}

}  // namespace

QDateTime BackendDateTime::toDateTime() const {
  return QDateTime(date, time, utc ? Qt::UTC : Qt::LocalTime);
}

QString BackendDateTime::toIsoText() const {
  return date.toString(Qt::ISODate) + QLatin1Char('T') +
         time.toString(QStringLiteral("HH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

std::optional<BackendDateTime> parseDateTime(const QString& text) {
  // The common form first, read by hand: the list holds two per user, and
  // the general parser is many times slower.
  if (text.size() == 19 && text.at(4) == u'-' && text.at(7) == u'-' &&
      (text.at(10) == u' ' || text.at(10) == u'T') && text.at(13) == u':' && text.at(16) == u':') {
    const QDate date(fixedDigits(text, 0, 4), fixedDigits(text, 5, 2), fixedDigits(text, 8, 2));
    const QTime time(fixedDigits(text, 11, 2), fixedDigits(text, 14, 2), fixedDigits(text, 17, 2));
    if (date.isValid() && time.isValid()) {
      return BackendDateTime{date, time, false};
    }
    // A text of this shape is settled here: "2024-02-30 10:00:00" names no real day and is not
    // tried again below.
    return std::nullopt;
  }
  QString iso = text;
  if (iso.size() > 10 && iso.at(10) == u' ') {
    iso[10] = u'T';
  }
  const QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    return std::nullopt;
  }
  if (moment.timeSpec() == Qt::LocalTime) {
    return BackendDateTime{moment.date(), moment.time(), false};
  }
  // The conversion can change the day too: "2024-05-06T01:00:00+03:00" becomes 22:00 on 5 May.
  const QDateTime utc = moment.toUTC();
  return BackendDateTime{utc.date(), utc.time(), true};
}
