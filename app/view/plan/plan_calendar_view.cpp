#include "view/plan/plan_calendar_view.h"

#include <QStackedLayout>

#include "control/plan/plan_calendar_con.h"
#include "model/design/waiting_indicator.h"
#include "view/plan/plan_calendar.h"

PlanCalendarView::PlanCalendarView(std::shared_ptr<PlanCalendarCon> controller, QWidget* parent)
    : Screen(parent), plans_(std::move(controller)) {
  setAutoFillBackground(true);
  follow(plans_);
  stack_ = new QStackedLayout(this);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, this);
  calendar_ = makePlanCalendar(this);
  stack_->addWidget(waiting_);
  stack_->addWidget(calendar_);
}

void PlanCalendarView::refresh() {
  stack_->setCurrentWidget(plans_->isLoading ? static_cast<QWidget*>(waiting_) : calendar_);
  if (plans_->plansRevision() != shownRevision_) {
    shownRevision_ = plans_->plansRevision();
    calendar_->setAppointments(appointmentsOf(plans_->plans));
  }
}
