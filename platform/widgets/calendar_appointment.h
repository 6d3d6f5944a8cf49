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
