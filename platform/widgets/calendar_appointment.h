#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

// One entry of an event calendar. A plain value type.
struct CalendarAppointment {
  QDateTime start{};
  QDateTime end{};
  QString subject{};
  QString notes{};
  QString location{};
  QColor color{};  // invalid: the calendar's indicator colour
  QString id{};
};

// The end a view draws: an end that is not after the start (or none) makes
// the entry last 30 minutes.
inline QDateTime shownEnd(const CalendarAppointment& appointment) {
  return appointment.end > appointment.start ? appointment.end : appointment.start.addSecs(30 * 60);
}
