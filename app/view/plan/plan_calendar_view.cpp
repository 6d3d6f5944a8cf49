#include "view/plan/plan_calendar_view.h"

#include <QPointer>
#include <QStackedLayout>

#include "control/plan/plan_calendar_con.h"
#include "model/design/waiting_indicator.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "view/plan/plan_calendar.h"
#include "widgets/calendar_index.h"
#include "widgets/event_calendar.h"

namespace {

// Up to this many plans are shown at once: off the UI thread they would wait a turn of its
// loop for nothing.
constexpr qsizetype kPlansShownInPlace = 500;

}  // namespace

PlanCalendarView::PlanCalendarView(std::shared_ptr<PlanCalendarCon> controller,
                                   AppointmentsOf appointmentsOf,
                                   QWidget* parent)
    : Screen(parent), plans_(std::move(controller)), appointmentsOf_(appointmentsOf) {
  setAutoFillBackground(true);
  follow(plans_);
  stack_ = new QStackedLayout(this);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, this);
  calendar_ = makePlanCalendar(this);
  stack_->addWidget(waiting_);
  stack_->addWidget(calendar_);
}

void PlanCalendarView::refresh() {
  if (plans_->plansRevision() != askedRevision_) {
    askedRevision_ = plans_->plansRevision();
    if (plans_->plans.size() <= kPlansShownInPlace) {
      calendar_->setAppointments(appointmentsOf_(plans_->plans));
      shownRevision_ = askedRevision_;
    } else {
      detach(showPlans(askedRevision_));
    }
  }
  showPage();
}

void PlanCalendarView::showPage() {
  const bool waiting = plans_->isLoading || shownRevision_ != askedRevision_;
  stack_->setCurrentWidget(waiting ? static_cast<QWidget*>(waiting_) : calendar_);
}

QCoro::Task<> PlanCalendarView::showPlans(int revision) {
  // The screen may go while the plans are made ready.
  const QPointer<PlanCalendarView> screen(this);
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  auto making = offUiThread(
      [plans = plans_->plans, make = appointmentsOf_] { return IndexedAppointments(make(plans)); });
  IndexedAppointments shown = co_await std::move(making);
  if (!screen || revision != askedRevision_) {
    co_return;  // gone, or later plans are on their way
  }
  calendar_->setAppointments(std::move(shown));
  shownRevision_ = revision;
  showPage();
}
