/*
 * Ties the shared plan calendar to MyPlanCon: this class supplies the cards and passes
 * long-presses, taps and edits to the controller, while the base class keeps the appointments up
 * to date. The public constructor registers the controller first and delegates to the private one,
 * because the base class needs it at construction.
 */
#include "view/plan/my_plan_view.h"

#include "control/plan/my_plan_con.h"
#include "model/function/date_text.h"
#include "state/services.h"
#include "view/plan/plan_cards.h"
#include "view/plan/plan_data_source.h"
#include "widgets/event_calendar.h"

MyPlanView::MyPlanView(QWidget* parent)
    : MyPlanView(Services::instance().put(std::make_shared<MyPlanCon>()), parent) {}

// The base is initialised before controller_, so it gets a copy of the pointer and the parameter
// is moved only afterwards; moving it into the base call would leave controller_ null.
MyPlanView::MyPlanView(std::shared_ptr<MyPlanCon> controller, QWidget* parent)
    : PlanCalendarView(controller, &appointmentsOf, parent), controller_(std::move(controller)) {
  setObjectName(QStringLiteral("myPlanView"));
  const std::weak_ptr<MyPlanCon> weak = controller_;
  calendar()->setItemBuilder(
      [weak](const CalendarAppointment& plan) -> QWidget* {
        // The callback works on the plan passed to it, not on the one the card was created with,
        // because the second function below can refill the card with another plan.
        return new PlanCard(plan, [weak](const CalendarAppointment& shown) {
          if (auto controller = weak.lock()) {
            controller->editPlan(shown.id, dateText(shown.start.date()), shown.notes);
          }
        });
      },
      [](QWidget* card, const CalendarAppointment& plan) {
        static_cast<PlanCard*>(card)->setPlan(plan);
      });
  connect(calendar(), &EventCalendar::dateLongPressed, this,
          [this](QDate date) { controller_->addPlanOn(date); });
  connect(calendar(), &EventCalendar::appointmentTapped, this, [this](int index) {
    const CalendarAppointment& plan = calendar()->appointments()[static_cast<std::size_t>(index)];
    controller_->showPlan(dateText(plan.start.date()), plan.notes);
  });
  // The base constructor does not refresh, so the first one happens here, once the item builder is
  // in place.
  refresh();
}

// With more than 500 plans the base class runs this off the UI thread, so it must keep to its
// argument and touch no widget or controller.
std::vector<CalendarAppointment> MyPlanView::appointmentsOf(const QList<vesko::Value>& plans) {
  return my_plan_view::PlanDataSource(plans).appointments();
}
