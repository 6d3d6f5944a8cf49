#pragma once

#include <QList>
#include <vector>

#include "vesko/value.h"
#include "widgets/calendar_appointment.h"

// The calendar sources of the plan screens, built anew from the controller's
// plans at every rebuild. In list order, each record with a `plan_date` the
// date parser reads and a `plan_name` becomes one appointment from
// `plan_date` (local time; a date alone is midnight) to one hour later, with
// the subject `plan_name`, the notes `plan_note` and the identifier
// `plan_id`. Any other record stays in its box but is not shown, so one bad
// row never blanks the calendar.
class PlanAppointments {
 public:
  const std::vector<CalendarAppointment>& appointments() const { return appointments_; }

 protected:
  // With `withZone` the planner's zone `users_zone` is the location.
  PlanAppointments(const QList<vesko::Value>& plans, bool withZone);

 private:
  std::vector<CalendarAppointment> appointments_;
};

namespace my_plan_view {

class PlanDataSource : public PlanAppointments {
 public:
  explicit PlanDataSource(const QList<vesko::Value>& plans) : PlanAppointments(plans, false) {}
};

}  // namespace my_plan_view

namespace team_plan_view {

// With the planner's zone as the location.
class PlanDataSource : public PlanAppointments {
 public:
  explicit PlanDataSource(const QList<vesko::Value>& plans) : PlanAppointments(plans, true) {}
};

}  // namespace team_plan_view
