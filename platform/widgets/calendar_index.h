#pragma once

#include <QDate>
#include <QHash>
#include <vector>

#include "calendar_appointment.h"

// A calendar's appointments with the index it keeps of them: each day's appointments in start
// order, and the first and last day that has one. Made on any thread, so that a list of
// thousands is indexed off the UI thread, and handed whole to EventCalendar::setAppointments.
// A plain value type.
class IndexedAppointments {
 public:
  IndexedAppointments() = default;
  explicit IndexedAppointments(std::vector<CalendarAppointment> appointments);

  const std::vector<CalendarAppointment>& appointments() const { return appointments_; }
  // The indices of a day's appointments, by start time; null for a day without any.
  const std::vector<int>* on(QDate day) const;
  // Invalid without appointments.
  QDate earliest() const { return earliest_; }
  QDate latest() const { return latest_; }
  const QHash<QDate, std::vector<int>>& byDay() const { return byDay_; }

 private:
  friend class EventCalendar;  // takes the parts over

  std::vector<CalendarAppointment> appointments_{};
  QHash<QDate, std::vector<int>> byDay_{};
  QDate earliest_{};
  QDate latest_{};
};
