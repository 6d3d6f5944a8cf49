#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>
#include <vector>

#include "state/screen.h"
#include "vesko/value.h"
#include "widgets/calendar_appointment.h"

class EventCalendar;
class PlanCalendarCon;
class QStackedLayout;
class WaitingIndicator;

// What both plan screens share: the waiting indicator while the controller
// synchronises, the plan calendar otherwise, its appointments rebuilt from the
// controller's plans whenever they change (thousands of them off the UI
// thread, the waiting indicator shown meanwhile). Follows its controller.
class PlanCalendarView : public Screen {
  Q_OBJECT

 public:
  void refresh() override;

  EventCalendar* calendar() const { return calendar_; }
  WaitingIndicator* waiting() const { return waiting_; }

 protected:
  // The calendar source of the plans; any thread.
  using AppointmentsOf = std::vector<CalendarAppointment> (*)(const QList<vesko::Value>& plans);

  PlanCalendarView(std::shared_ptr<PlanCalendarCon> controller,
                   AppointmentsOf appointmentsOf,
                   QWidget* parent);

 private:
  QCoro::Task<> showPlans(int revision);
  void showPage();

  std::shared_ptr<PlanCalendarCon> plans_;
  AppointmentsOf appointmentsOf_;
  QStackedLayout* stack_{};
  WaitingIndicator* waiting_{};
  EventCalendar* calendar_{};
  int askedRevision_ = -1;  // the plans last handed to be shown
  int shownRevision_ = -1;  // the plans the calendar shows
};
