#pragma once

#include <memory>

#include "view/plan/plan_calendar_view.h"

class NewTeamPlanCon;

// "/TeamPlanView": the team plan calendar, read-only; a tap on a plan shows
// its planner, zone and note. Registers NewTeamPlanCon.
class TeamPlanView : public PlanCalendarView {
  Q_OBJECT

 public:
  explicit TeamPlanView(QWidget* parent = nullptr);

  const std::shared_ptr<NewTeamPlanCon>& controller() const { return controller_; }

 private:
  static std::vector<CalendarAppointment> appointmentsOf(const QList<vesko::Value>& plans);

  TeamPlanView(std::shared_ptr<NewTeamPlanCon> controller, QWidget* parent);

  std::shared_ptr<NewTeamPlanCon> controller_;
};
