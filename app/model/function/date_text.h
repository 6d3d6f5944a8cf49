#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The backend's date texts and the application's written dates. Reading and
// writing never depend on the system's locale: month names are English and
// digits Western whatever LANG says.

// A backend date text as a local date and time: "yyyy-MM-dd" (midnight),
// "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss", each time optionally after "T"
// instead of the blank, seconds optionally with a fraction (kept to the
// millisecond). Nothing when the text is no such date or names no real day or
// time.
std::optional<QDateTime> parseDateText(const QString& text);

// "yyyy-MM-dd".
QString dateText(const QDate& date);
// "yyyy-MM-dd HH:mm:ss".
QString dateTimeText(const QDateTime& time);
// "MMM, yyyy", e.g. "Mar, 2024".
QString monthText(const QDate& date);
