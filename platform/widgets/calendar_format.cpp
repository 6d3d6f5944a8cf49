#include "calendar_format.h"

#include <QLocale>

QString formatCalendarDate(QDate date, const QString& pattern) {
  // Runs of "E" become Qt's weekday names; the rest reads the same in both
  // notations.
  QString qt;
  qt.reserve(pattern.size() + 4);
  for (qsizetype i = 0; i < pattern.size();) {
    if (pattern[i] != QLatin1Char('E')) {
      qt += pattern[i++];
      continue;
    }
    qsizetype run = 0;
    while (i < pattern.size() && pattern[i] == QLatin1Char('E')) {
      ++run;
      ++i;
    }
    qt += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
  }
  static const QLocale us(QLocale::English, QLocale::UnitedStates);
  return us.toString(date, qt);
}

QDate weekStartOf(QDate date) {
  return date.addDays(-(date.dayOfWeek() % 7));
}
