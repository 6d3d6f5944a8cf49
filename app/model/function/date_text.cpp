#include "date_text.h"

#include <QLocale>
#include <QRegularExpression>

std::optional<QDateTime> parseDateText(const QString& text) {
  static const QRegularExpression form(QStringLiteral(
      "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?)?$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  const auto number = [&match](int group) { return match.captured(group).toInt(); };
  const QDate date(number(1), number(2), number(3));
  if (!date.isValid()) {
    return std::nullopt;
  }
  QTime time(0, 0);
  if (match.hasCaptured(4)) {
    const QString fraction = match.captured(7);
    const int ms =
        fraction.isEmpty() ? 0 : fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    time = QTime(number(4), number(5), number(6), ms);
    if (!time.isValid()) {
      return std::nullopt;
    }
  }
  return QDateTime(date, time, Qt::LocalTime);
}

QString dateText(const QDate& date) {
  return QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeText(const QDateTime& time) {
  return QLocale::c().toString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString monthText(const QDate& date) {
  return QLocale::c().toString(date, QStringLiteral("MMM, yyyy"));
}
