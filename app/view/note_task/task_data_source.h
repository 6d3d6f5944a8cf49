#pragma once

#include <QList>
#include <optional>
#include <vector>

#include "vesko/value.h"
#include "widgets/calendar_appointment.h"

class LocalSpans;

// The calendar source of the task calendar, from the box's records in key
// order. A record becomes an entry of 30 minutes from its `startDate` (local
// time), with the subject `name`, the notes `notes` ("No Notes" when it has
// none), the colour `color` and the identifier `id`. A record whose start is
// no date-time text, whose name is no text or whose colour or id is no
// integer cannot be drawn; it stays in the box but is not shown, so one bad
// record never blanks the calendar. Any thread.
class TaskDataSource {
 public:
  static constexpr int kEntryMinutes = 30;

  explicit TaskDataSource(const QList<vesko::Value>& tasks);

  // One record's entry, none for a record that cannot be drawn; `spans`
  // keeps what the local zone said of each day (LocalSpans) from one record
  // to the next.
  static std::optional<CalendarAppointment> entryOf(const vesko::Value& task, LocalSpans& spans);

  const std::vector<CalendarAppointment>& appointments() const { return appointments_; }

 private:
  std::vector<CalendarAppointment> appointments_;
};
