/*
 * Turns the plan records into calendar appointments, once, in the constructor. The two derived
 * sources differ only in whether they ask for the zone.
 */
#include "view/plan/plan_data_source.h"

#include <tuple>

#include "model/function/date_text.h"
#include "model/plan/plan_record.h"

PlanAppointments::PlanAppointments(const QList<vesko::Value>& plans, bool withZone) {
  // An upper bound: skipped records leave the list shorter than the plans.
  appointments_.reserve(static_cast<std::size_t>(plans.size()));
  LocalSpans spans;
  for (const vesko::Value& plan : plans) {
    const plan_record::Shown shown = plan_record::shownMembers(plan);
    // A missing member and a null one count alike. Note, id and zone are not tested, so their
    // absence does not drop a plan.
    if (!shown.date || shown.date->isNull() || !shown.name || shown.name->isNull()) {
      continue;
    }
    const std::optional<DateParts> start = parseDateParts(plan_record::text(shown.date).trimmed());
    if (!start) {
      continue;
    }
    CalendarAppointment appointment;
    // The length is in seconds: a plan at 09:30 ends at 10:30.
    std::tie(appointment.start, appointment.end) = spans.span(start->date, start->time, 3600);
    appointment.subject = plan_record::text(shown.name);
    appointment.notes = plan_record::text(shown.note);
    appointment.id = plan_record::text(shown.id);
    if (withZone) {
      appointment.location = plan_record::text(shown.zone);
    }
    appointments_.push_back(std::move(appointment));
  }
}
