#pragma once

#include <memory>

#include "view/plan/plan_calendar_view.h"

class MyPlanCon;

// "/MyPlanView": the own plan calendar. A long-press on a day adds a plan
// (not on a Friday), a card's edit button changes its note, a tap on a plan
// shows its note. Registers MyPlanCon.
class MyPlanView : public PlanCalendarView {
  Q_OBJECT

 public:
  explicit MyPlanView(QWidget* parent = nullptr);

  const std::shared_ptr<MyPlanCon>& controller() const { return controller_; }

 private:
  static std::vector<CalendarAppointment> appointmentsOf(const QList<vesko::Value>& plans);

  MyPlanView(std::shared_ptr<MyPlanCon> controller, QWidget* parent);

  std::shared_ptr<MyPlanCon> controller_;
};
