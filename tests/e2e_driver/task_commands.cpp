// The driver's verbs for the task calendar and the task form:
//   taskcalendar             reports the visible task calendar's view, selected
//                            day and header ("taskcalendar month 2026-03-10 Mar, 2026")
//   taskview month|week|schedule|timeline
//                            chooses that view ("taskview week")
//   taskday <yyyy-MM-dd>     shows that day: selects it in the month, shows its
//                            week and hours, scrolls the schedule or the
//                            timeline to it ("taskday ...")
//   taskitems                reports the task cards in view, each as its texts
//                            joined by " / " ("taskitems a / Time: 09:05 | ...")
//   tasktap <name>           taps the card of that task, on its name
//   taskhold <name>          holds a press on that card for longer than a long
//                            press, then releases it ("taskheld <name>")
//   taskdelete <name>        clicks that card's delete button
//   tasktime <field> <h:mm AM|PM>
//                            taps the time field and confirms that time in the
//                            time picker ("tasktimed <field>")
//   taskclock <minutes>      moves the reminder layer's clock on by that many
//                            minutes and shows what fell due; each reminder
//                            shown is reported as "taskreminder <id> <title> | <body>",
//                            then "taskclock <minutes in all>"
#include <QCoreApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "calendar_driving.h"
#include "e2e_driver.h"
#include "services/reminder_scheduler.h"
#include "state/navigator.h"
#include "view/note_task/task_card.h"
#include "widgets/calendar_month_grid.h"
#include "widgets/calendar_timeline_view.h"
#include "widgets/calendar_week_view.h"
#include "widgets/event_calendar.h"
#include "widgets/time_picker.h"

namespace task_verbs {
namespace {

EventCalendar* shownTaskCalendar() {
  return e2e::shownCalendar(QStringLiteral("taskCalendar"));
}

TaskCard* taskCardOf(const QString& name) {
  EventCalendar* calendar = shownTaskCalendar();
  for (QWidget* widget : calendar ? calendar->itemWidgets() : QList<QWidget*>{}) {
    auto* card = qobject_cast<TaskCard*>(widget);
    if (card && card->name() == name) {
      return card;
    }
  }
  return nullptr;
}

const char* taskViewName(EventCalendar::View view) {
  switch (view) {
    case EventCalendar::View::month:
      return "month";
    case EventCalendar::View::week:
      return "week";
    case EventCalendar::View::schedule:
      return "schedule";
    case EventCalendar::View::timelineMonth:
      return "timeline";
  }
  return "";
}

void reportTaskCalendar(const QString&) {
  EventCalendar* calendar = shownTaskCalendar();
  if (!calendar) {
    e2e::report(QStringLiteral("taskcalendar none"));
    return;
  }
  e2e::report(QStringLiteral("taskcalendar ") + QLatin1String(taskViewName(calendar->view())) +
              " " + calendar->selectedDate().toString(Qt::ISODate) + " " + calendar->headerText());
}

void chooseTaskView(const QString& name) {
  EventCalendar* calendar = shownTaskCalendar();
  for (EventCalendar::View view :
       {EventCalendar::View::month, EventCalendar::View::week, EventCalendar::View::schedule,
        EventCalendar::View::timelineMonth}) {
    QToolButton* button = calendar ? calendar->viewButton(view) : nullptr;
    if (button && name == QLatin1String(taskViewName(view))) {
      e2e::press(button, "taskview " + name);
      return;
    }
  }
  e2e::report("no task view " + name);
}

void showTaskDay(const QString& text) {
  const QDate day = QDate::fromString(text, Qt::ISODate);
  EventCalendar* calendar = shownTaskCalendar();
  if (!calendar || !day.isValid()) {
    e2e::report("no task day " + text);
    return;
  }
  switch (calendar->view()) {
    case EventCalendar::View::month: {
      calendar->setDisplayDate(day);
      CalendarMonthGrid* grid = calendar->monthGrid();
      e2e::press(grid, "taskday " + text, grid->cellRect(day).center().toPoint());
      return;
    }
    case EventCalendar::View::week:
      calendar->setDisplayDate(day);
      calendar->weekView()->revealDay(day);
      break;
    case EventCalendar::View::timelineMonth:
      calendar->setDisplayDate(day);
      calendar->timeline()->revealDay(day);
      break;
    case EventCalendar::View::schedule:
      calendar->setDisplayDate(day);
      e2e::scrollScheduleTo(calendar, day);
      break;
  }
  e2e::report("taskday " + text);
}

void reportTaskCards(const QString&) {
  EventCalendar* calendar = shownTaskCalendar();
  QStringList cards;
  for (QWidget* widget : calendar ? calendar->itemWidgets() : QList<QWidget*>{}) {
    if (auto* card = qobject_cast<TaskCard*>(widget)) {
      cards << card->name() + " / " + card->timeText();
    }
  }
  e2e::report(calendar ? "taskitems " + cards.join(" | ") : QStringLiteral("taskitems none"));
}

// A point on the card's name, clear of its delete button.
QPoint taskNamePoint(const TaskCard* card) {
  return QPoint(12, card->showsTime() ? card->height() / 2 - 6 : card->height() / 2);
}

void tapTaskCard(const QString& name) {
  TaskCard* card = taskCardOf(name);
  if (!card) {
    e2e::report("no task " + name);
    return;
  }
  // On its name, which takes no click: the card's frame gets it.
  e2e::press(card, "tasktapped " + name, taskNamePoint(card));
}

void holdTaskCard(const QString& name) {
  TaskCard* card = taskCardOf(name);
  EventCalendar* calendar = shownTaskCalendar();
  if (!card || !calendar) {
    e2e::report("no task " + name);
    return;
  }
  // The press goes to the card's frame, as a press on its name does.
  QWidget* frame = card->parentWidget();
  const QPoint at = card->mapTo(frame, taskNamePoint(card));
  e2e::sendLeftMouse(frame, QEvent::MouseButtonPress, at);
  QPointer<QWidget> held(frame);
  QTimer::singleShot(calendar->settings().longPressMs + 200, held, [held, at, name] {
    e2e::sendLeftMouse(held, QEvent::MouseButtonRelease, at);
    e2e::report("taskheld " + name);
  });
}

void deleteTaskCard(const QString& name) {
  TaskCard* card = taskCardOf(name);
  if (!card) {
    e2e::report("no task " + name);
    return;
  }
  e2e::press(card->deleteButton(), "taskdeleted " + name);
}

// The picker opens from the field's tap; it answers once shown.
void confirmTaskTime(const QString& field, QTime time) {
  e2e::whenDialogHas<TimePicker>(
      [field, time](TimePicker* picker) {
        picker->setTime(time);
        picker->confirm();
        e2e::report("tasktimed " + field);
      },
      [field] { e2e::report("no time picker for " + field); });
}

void pickTaskTime(const QString& rest) {
  const QString field = rest.section(QLatin1Char(' '), 0, 0);
  const QTime time =
      QTime::fromString(rest.section(QLatin1Char(' '), 1), QStringLiteral("h:mm AP"));
  auto* edit = e2e::findVisible<QLineEdit>(field);
  if (!edit || !time.isValid()) {
    e2e::report("no time field " + field);
    return;
  }
  e2e::press(edit, [field, time] { confirmTaskTime(field, time); }, QPoint(4, 4));
}

void moveTaskClock(const QString& minutes) {
  static qint64 aheadMs = 0;
  static bool listening = false;
  ReminderScheduler& reminders = ReminderScheduler::instance();
  if (!listening) {
    listening = true;
    QObject::connect(
        &reminders, &ReminderScheduler::reminderShown, qApp,
        [](int id, const QString& title, const QString& body) {
          e2e::report(QStringLiteral("taskreminder %1 ").arg(id) + title + " | " + body);
        });
  }
  aheadMs += minutes.toLongLong() * 60 * 1000;
  const qint64 ahead = aheadMs;
  reminders.setClock([ahead] { return QDateTime::currentDateTimeUtc().addMSecs(ahead); });
  reminders.checkDue();
  e2e::report(QStringLiteral("taskclock %1").arg(aheadMs / 60000));
}

}  // namespace
}  // namespace task_verbs

const e2e::Commands taskCommands{
    {"taskcalendar", &task_verbs::reportTaskCalendar},
    {"taskview", &task_verbs::chooseTaskView},
    {"taskday", &task_verbs::showTaskDay},
    {"taskitems", &task_verbs::reportTaskCards},
    {"tasktap", &task_verbs::tapTaskCard},
    {"taskhold", &task_verbs::holdTaskCard},
    {"taskdelete", &task_verbs::deleteTaskCard},
    {"tasktime", &task_verbs::pickTaskTime},
    {"taskclock", &task_verbs::moveTaskClock},
};
