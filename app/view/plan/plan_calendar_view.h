#pragma once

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
// controller's plans whenever they change. Follows its controller.
class PlanCalendarView : public Screen {
  Q_OBJECT

 public:
  void refresh() override;

  EventCalendar* calendar() const { return calendar_; }
  WaitingIndicator* waiting() const { return waiting_; }

 protected:
  PlanCalendarView(std::shared_ptr<PlanCalendarCon> controller, QWidget* parent);

  // The calendar source of the plans.
  virtual std::vector<CalendarAppointment> appointmentsOf(
      const QList<vesko::Value>& plans) const = 0;

 private:
  std::shared_ptr<PlanCalendarCon> plans_;
  QStackedLayout* stack_{};
  WaitingIndicator* waiting_{};
  EventCalendar* calendar_{};
  int shownRevision_ = -1;
};
