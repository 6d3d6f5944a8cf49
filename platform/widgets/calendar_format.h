#pragma once

#include <QDate>
#include <QString>

// A date written with a pattern in the calendar's notation ("MMM, yyyy",
// "EEE", "MMMM yyyy"): "E" to "EEE" the short weekday name, "EEEE" the full
// one; "d", "dd", "M" to "MMMM", "yy" and "yyyy" as usual. Always in US
// English, whatever the system's locale.
QString formatCalendarDate(QDate date, const QString& pattern);

// The Sunday that starts the week of `date`: the calendars' weeks start on
// Sunday in every view.
QDate weekStartOf(QDate date);
