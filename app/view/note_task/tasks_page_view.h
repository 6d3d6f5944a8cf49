#pragma once

#include <memory>

#include "state/screen.h"

class CustomFloatingButton;
class EventCalendar;
class QStackedLayout;
class TaskViewController;
class WaitingIndicator;

// "/tasks": the task calendar, the first tab of the tasks-and-notes screen.
// The waiting indicator while the box opens and is read, the calendar
// otherwise, which takes the controller's indexed entries whenever the box
// changed (made once for each record, never at a rebuild); a card's delete button
// deletes its task, a tap on a card shows its details, and the add-task
// button at the bottom left opens the task form. Registers
// TaskViewController (an already registered one is used).
class TasksPageView : public Screen {
  Q_OBJECT

 public:
  explicit TasksPageView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<TaskViewController>& controller() const { return controller_; }
  EventCalendar* calendar() const { return calendar_; }
  WaitingIndicator* waiting() const { return waiting_; }
  CustomFloatingButton* addButton() const { return add_; }

 private:
  std::shared_ptr<TaskViewController> controller_;
  QStackedLayout* stack_{};
  WaitingIndicator* waiting_{};
  QWidget* body_{};
  EventCalendar* calendar_{};
  CustomFloatingButton* add_{};
  int shownRevision_ = -1;
};
