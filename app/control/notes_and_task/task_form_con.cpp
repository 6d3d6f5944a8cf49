/*
 * Turns the input of the task form into a task record and hands it back as the result of the
 * closed route, leaving the storing to whoever opened the form. saveTask checks the title and the
 * start, asks for a free id, builds the record and, when wanted, schedules the reminder under that
 * same id before it closes. startOf gives it one of three answers: no value for unreadable text,
 * an invalid time for a moment the clock skips, or a usable start.
 */
#include "control/notes_and_task/task_form_con.h"

#include <QVariant>
#include <iostream>

#include "control/notification_service.h"
#include "model/function/snack_exception.h"
#include "model/note_task/task_record.h"
#include "state/async.h"

namespace {

// The integer of a text of digits alone.
std::optional<int> taskNumber(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  // The first character is tested because toInt alone would also take a sign, as in "-5" or "+5".
  return ok && !text.isEmpty() && text.front().isDigit() ? std::optional<int>(value) : std::nullopt;
}

// Cancels a reminder that no stored task will own.
QCoro::Task<> dropTaskReminder(int id) {
  co_await NotificationService::instance().cancelNotification(id);
}

}  // namespace

TaskFormCon::TaskFormCon()
    : selectedColor(taskColors().front()),
      colors(taskColors()),
      clock([] { return QDateTime::currentDateTime(); }) {}

const QList<QColor>& TaskFormCon::taskColors() {
  static const QList<QColor> offered{
      QColor::fromRgba(0xFFF1CCB3), QColor::fromRgba(0xFF2196F3), QColor::fromRgba(0xFF4CAF50),
      QColor::fromRgba(0xFFF44336), QColor::fromRgba(0xFFFF9800), QColor::fromRgba(0xFF9C27B0),
      QColor::fromRgba(0xFFFFEB3B), QColor::fromRgba(0xFF9E9E9E), QColor::fromRgba(0xFFFF4081)};
  return offered;
}

void TaskFormCon::selectColore(int index) {
  // An index outside the list keeps the colour chosen before.
  if (index >= 0 && index < colors.size()) {
    selectedColor = colors[index];
    update();
  }
}

void TaskFormCon::toggleNotification(bool value) {
  reminderOn = value;
  update();
}

std::optional<QString> TaskFormCon::titleRequired(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("Please Enter Task title");
  }
  return std::nullopt;
}

std::optional<QDateTime> TaskFormCon::startOf(const QString& date, const QString& time) {
  const QStringList day = date.split(QLatin1Char('-'));
  const QStringList clockAndHalf = time.split(QLatin1Char(' '));
  if (day.size() != 3 || clockAndHalf.size() != 2) {
    return std::nullopt;
  }
  const QStringList clock = clockAndHalf[0].split(QLatin1Char(':'));
  if (clock.size() != 2) {
    return std::nullopt;
  }
  const std::optional<int> year = taskNumber(day[0]);
  const std::optional<int> month = taskNumber(day[1]);
  const std::optional<int> dayOfMonth = taskNumber(day[2]);
  std::optional<int> hour = taskNumber(clock[0]);
  const std::optional<int> minute = taskNumber(clock[1]);
  const QString& half = clockAndHalf[1];
  if (!year || !month || !dayOfMonth || !hour || !minute ||
      (half != QLatin1String("AM") && half != QLatin1String("PM"))) {
    return std::nullopt;
  }
  // "9:05 PM" gives 21:05, "12:30 PM" stays 12:30 and "12:30 AM" becomes 0:30. An hour pushed out
  // of range, such as 13 PM giving 25, fails the QTime check below.
  if (half == QLatin1String("PM") && *hour != 12) {
    *hour += 12;
  } else if (half == QLatin1String("AM") && *hour == 12) {
    *hour = 0;
  }
  // QDate refuses a day that the month lacks, such as 2023-02-30, which the digit checks let
  // through.
  const QDate onDay(*year, *month, *dayOfMonth);
  const QTime at(*hour, *minute);
  if (!onDay.isValid() || !at.isValid()) {
    return std::nullopt;
  }
  const QDateTime start(onDay, at);
  // Some Qt versions move a skipped time on by the length of the gap.
  if (!start.isValid() || start.date() != onDay || start.time() != at) {
    // An empty optional would make saveTask ask for fields that are already filled; an invalid
    // time lets it name the real cause.
    return QDateTime();
  }
  return start;
}

QCoro::Task<> TaskFormCon::saveTask() {
  // Keeps the controller in existence across the wait for the reminder, so that isLive can still
  // be asked afterwards.
  auto self = shared_from_this();
  // Every field marks its own error; the text decides also without a screen.
  formKey.validate();
  if (titleRequired(titleController.text())) {
    co_return;
  }
  const std::optional<QDateTime> start =
      dateController.text().isEmpty() || timeController.text().isEmpty()
          ? std::nullopt
          : startOf(dateController.text(), timeController.text());
  if (!start) {
    snackException(QStringLiteral("Please select all date and time fields"));
    co_return;
  }
  if (!start->isValid()) {
    // Not a past moment, as an invalid one would compare: no moment at all.
    snackException(QStringLiteral("The chosen time does not exist on that day."));
    co_return;
  }
  // Read once, so that the check and the id rest on the same moment. The start has zero seconds:
  // at 9:05:20 a start of 9:05 is already refused.
  const QDateTime now = clock();
  if (*start < now) {
    snackException(QStringLiteral("Start time must be after current time"));
    co_return;
  }
  int id = 0;
  try {
    id = task_record::freeId(now.toMSecsSinceEpoch(), *task_record::openTaskBox());
  } catch (const std::exception& error) {
    // The form stays, with what was typed, and no reminder is kept.
    std::cout << "The box " << task_record::kBoxName << " cannot be opened: " << error.what()
              << std::endl;
    snackException(QStringLiteral("The task cannot be saved."));
    co_return;
  }
  // Copied before the wait below, so that the reminder and the record agree even if the fields are
  // edited meanwhile.
  const QString name = titleController.text();
  const QString notes = notesController.text();
  vesko::Value record = task_record::make(id, name, notes, *start, selectedColor.rgba());
  if (reminderOn) {
    co_await NotificationService::instance().showScheduledNotification(*start, id, name, notes);
    if (!isLive()) {
      // The form went while the reminder was being kept: no task will hold it.
      detach(dropTaskReminder(id));
      co_return;
    }
  }
  closeOwnRoute(QVariant::fromValue(record));
}
