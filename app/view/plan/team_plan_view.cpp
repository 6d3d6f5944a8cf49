/*
 * Shows the team's plans in a calendar and opens the details of the one tapped. The base class
 * gets appointmentsOf to turn the controller's records into appointments; this class adds the card
 * builder and the tap handler.
 */
#include "view/plan/team_plan_view.h"

#include "control/plan/new_team_plan_con.h"
#include "model/function/date_text.h"
#include "state/services.h"
#include "view/plan/plan_cards.h"
#include "view/plan/plan_data_source.h"
#include "widgets/event_calendar.h"

TeamPlanView::TeamPlanView(QWidget* parent)
    : TeamPlanView(Services::instance().put(std::make_shared<NewTeamPlanCon>()), parent) {}

// The base is initialised before the member, so it gets its controller before the parameter is
// moved from.
TeamPlanView::TeamPlanView(std::shared_ptr<NewTeamPlanCon> controller, QWidget* parent)
    : PlanCalendarView(controller, &appointmentsOf, parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("teamPlanView"));
  calendar()->setItemBuilder(
      [](const CalendarAppointment& plan) -> QWidget* { return new TeamPlanCard(plan); },
      [](QWidget* card, const CalendarAppointment& plan) {
        // The cast relies on the calendar refilling only cards made by the builder above.
        static_cast<TeamPlanCard*>(card)->setPlan(plan);
      });
  connect(calendar(), &EventCalendar::appointmentTapped, this, [this](int index) {
    // The index counts the calendar's appointments, not the controller's records: if the first of
    // three records is skipped, index 0 is the second record.
    const CalendarAppointment& plan = calendar()->appointments()[static_cast<std::size_t>(index)];
    controller_->showPlan(dateText(plan.start.date()), plan.subject, plan.location, plan.notes);
  });
  // Comes last, so that the first fill already finds the card builder.
  refresh();
}

std::vector<CalendarAppointment> TeamPlanView::appointmentsOf(const QList<vesko::Value>& plans) {
  return team_plan_view::PlanDataSource(plans).appointments();
}
