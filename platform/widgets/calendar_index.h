#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <vector>

#include "calendar_appointment.h"

// A calendar's appointments with the index it keeps of them: each day's appointments in start
// order, the first and last day that has one, and every appointment's span (from its start to
// the end it is drawn with) as moments, in start order, so that a week or a month finds its
// appointments without reading a date-time of any other. Made on any thread, so that a list of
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

  // One appointment's span in milliseconds since 1970 (UTC): its start and the end it is drawn
  // with (shownEnd).
  struct Span {
    qint64 from = 0;
    qint64 to = 0;
    int index = -1;
  };
  // The appointments of a valid start whose spans overlap [from, to) (milliseconds since 1970),
  // in the list's order.
  std::vector<Span> overlapping(qint64 from, qint64 to) const;

 private:
  std::vector<CalendarAppointment> appointments_{};
  QHash<QDate, std::vector<int>> byDay_{};
  QDate earliest_{};
  QDate latest_{};
  std::vector<Span> spans_{};  // by start
  qint64 longest_ = 0;         // the longest span
};
