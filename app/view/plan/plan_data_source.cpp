#include "view/plan/plan_data_source.h"

#include "model/function/date_text.h"
#include "model/plan/plan_record.h"

PlanAppointments::PlanAppointments(const QList<vesko::Value>& plans, bool withZone) {
  appointments_.reserve(static_cast<std::size_t>(plans.size()));
  for (const vesko::Value& plan : plans) {
    if (!plan_record::has(plan, "plan_date") || !plan_record::has(plan, "plan_name")) {
      continue;
    }
    const std::optional<QDateTime> start =
        parseDateText(plan_record::text(plan, "plan_date").trimmed());
    if (!start) {
      continue;
    }
    CalendarAppointment appointment;
    appointment.start = *start;
    appointment.end = start->addSecs(3600);
    appointment.subject = plan_record::text(plan, "plan_name");
    appointment.notes = plan_record::text(plan, "plan_note");
    appointment.id = plan_record::text(plan, "plan_id");
    if (withZone) {
      appointment.location = plan_record::text(plan, "users_zone");
    }
    appointments_.push_back(std::move(appointment));
  }
}
