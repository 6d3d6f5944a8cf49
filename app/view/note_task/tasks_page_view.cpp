/*
 * Switches between two stacked pages, a waiting indicator and the task calendar, by the
 * controller's loading flag. The constructor builds both pages and ends with a first refresh();
 * each refresh() hands the controller's entries to the calendar only if the revision number
 * differs from the last one shown. Card deletion and the add button reach the controller through a
 * weak pointer, while a tap on a card arrives as an index into the calendar's own appointments.
 */
#include "view/note_task/tasks_page_view.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/notes_and_task/task_view_controller.h"
#include "model/design/floating_buttons.h"
#include "model/design/floating_place.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/app_icons.h"
#include "state/async.h"
#include "state/services.h"
#include "view/note_task/task_calendar.h"
#include "view/note_task/task_card.h"
#include "widgets/event_calendar.h"

TasksPageView::TasksPageView(QWidget* parent)
    : Screen(parent),
      controller_(Services::instance().put(std::make_shared<TaskViewController>())) {
  setObjectName(QStringLiteral("tasksPageView"));
  setAutoFillBackground(true);
  follow(controller_);
  stack_ = new QStackedLayout(this);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, this);
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  calendar_ = makeTaskCalendar(body_);
  column->addWidget(calendar_);
  stack_->addWidget(waiting_);
  stack_->addWidget(body_);

  // Neither callback keeps the controller alive: once it is gone, lock() gives null and the press
  // does nothing.
  const std::weak_ptr<TaskViewController> weak = controller_;
  calendar_->setItemBuilder([weak](const CalendarAppointment& task) -> QWidget* {
    // Taken out here so that the delete callback carries its own copy of the number and no
    // reference to the entry.
    const qint64 id = task.id.toLongLong();
    return new TaskCard(task, [weak, id] {
      if (auto controller = weak.lock()) {
        controller->deleteTask(id);
      }
    });
  });
  connect(calendar_, &EventCalendar::appointmentTapped, this, [this](int index) {
    const std::vector<CalendarAppointment>& entries = calendar_->appointments();
    // Both ends are checked before the cast to an unsigned type: with three entries 0 to 2 pass,
    // while -1 and 3 are ignored.
    if (index >= 0 && index < static_cast<int>(entries.size())) {
      const CalendarAppointment& task = entries[static_cast<std::size_t>(index)];
      controller_->showTask(task.subject, task.notes, task.start);
    }
  });

  // As a child of body_ the button is hidden together with the calendar while the waiting page is
  // up.
  add_ = new CustomFloatingButton({.tooltip = tr("Add Task"),
                                   .icon = AppIcons::solid(0xF271, QStringLiteral("+")),
                                   .iconSize = 26,
                                   .onPressed =
                                       [weak] {
                                         if (auto controller = weak.lock()) {
                                           detach(controller->openTaskForm());
                                         }
                                       }},
                                  body_);
  add_->setObjectName(QStringLiteral("addTask"));
  floatAtBottomLeft(add_);
  refresh();
}

void TasksPageView::refresh() {
  stack_->setCurrentWidget(controller_->isLoading ? static_cast<QWidget*>(waiting_) : body_);
  // shownRevision_ starts at -1, so a first revision of 0 counts as a change and fills the
  // calendar; a later call that finds 0 again leaves the entries alone.
  if (controller_->tasksRevision() != shownRevision_) {
    shownRevision_ = controller_->tasksRevision();
    calendar_->setAppointments(controller_->shownTasks());
  }
}
