#pragma once

#include <QList>
#include <vector>

#include "vesko/value.h"
#include "widgets/calendar_appointment.h"

// The calendar source of the task calendar, built anew from the box's
// records at every rebuild, in key order. A record becomes an entry of 30
// minutes from its `startDate` (local time), with the subject `name`, the
// notes `notes` ("No Notes" when it has none), the colour `color` and the
// identifier `id`. A record whose start is no date-time text, whose name is
// no text or whose colour or id is no integer cannot be drawn; it stays in
// the box but is not shown, so one bad record never blanks the calendar.
class TaskDataSource {
 public:
  static constexpr int kEntryMinutes = 30;

  explicit TaskDataSource(const QList<vesko::Value>& tasks);

  const std::vector<CalendarAppointment>& appointments() const { return appointments_; }

 private:
  std::vector<CalendarAppointment> appointments_;
};
