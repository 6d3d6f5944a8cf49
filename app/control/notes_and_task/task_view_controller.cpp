#include "control/notes_and_task/task_view_controller.h"

#include <iostream>

#include "control/notification_service.h"
#include "model/db/damaged_box.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/session.h"
#include "view/note_task/task_dialogs.h"

namespace {

// Without waiting: the task has gone whatever the reminder layer answers.
QCoro::Task<> cancelTaskReminder(int id) {
  try {
    co_await NotificationService::instance().cancelNotification(id);
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    std::cout << "The reminder " << id
              << " could not be cancelled: " << errorText(std::current_exception()).toStdString()
              << std::endl;
  }
}

}  // namespace

void TaskViewController::onInit() {
  isLoading = true;
  update();
  try {
    _box = task_record::openTaskBox();
  } catch (const std::exception& error) {
    std::cout << "The box " << task_record::kBoxName << " cannot be opened: " << error.what()
              << std::endl;
    _box.reset();
    readable_ = false;
  }
  ++revision_;
  isLoading = false;
  update();
}

void TaskViewController::onReady() {
  if (!isLive()) {
    return;
  }
  tellBoxTrouble({QStringLiteral("task"), QStringLiteral("tasks")}, readable_, _box);
}

QList<vesko::Value> TaskViewController::getTasks() const {
  QList<vesko::Value> tasks;
  if (_box) {
    tasks.reserve(static_cast<qsizetype>(_box->length()));
    for (const vesko::Value& value : _box->values()) {
      tasks.append(value);
    }
  }
  return tasks;
}

QCoro::Task<> TaskViewController::addTask(vesko::Value record) {
  auto self = shared_from_this();
  const std::optional<qint64> id = task_record::intMember(record, "id");
  try {
    if (!_box) {
      _box = task_record::openTaskBox();
    }
    _box->add(std::move(record));
  } catch (const std::exception& error) {
    std::cout << "The task cannot be saved: " << error.what() << std::endl;
    // Its reminder would remind of a task that is not there.
    if (id) {
      detach(cancelTaskReminder(static_cast<int>(*id)));
    }
    if (isLive()) {
      snackException(QStringLiteral("The task cannot be saved."));
    }
    co_return;
  }
  ++revision_;
  update();
  co_return;
}

bool TaskViewController::refusesNewTask() {
  if (readable_) {
    return false;
  }
  if (isLive()) {
    snackException(QStringLiteral("The task cannot be saved."));
  }
  return true;
}

void TaskViewController::deleteTask(qint64 id) {
  if (!_box) {
    return;
  }
  auto key = _box->keys().begin();
  for (const vesko::Value& value : _box->values()) {
    if (task_record::intMember(value, "id") == id) {
      const vesko::Key found = *key;
      _box->delete_(found);
      detach(cancelTaskReminder(static_cast<int>(id)));
      ++revision_;
      update();
      return;
    }
    ++key;
  }
}

QCoro::Task<> TaskViewController::openTaskForm() {
  auto self = shared_from_this();
  if (refusesNewTask()) {
    co_return;
  }
  const QVariant result = co_await openRoute(QStringLiteral("/TaskFormView"));
  if (!result.canConvert<vesko::Value>()) {
    co_return;
  }
  const vesko::Value record = result.value<vesko::Value>();
  if (!isLive()) {
    // No calendar will store it: its reminder would remind of nothing.
    if (const std::optional<qint64> id = task_record::intMember(record, "id")) {
      detach(cancelTaskReminder(static_cast<int>(*id)));
    }
    co_return;
  }
  co_await addTask(record);
}

void TaskViewController::showTask(const QString& name,
                                  const QString& notes,
                                  const QDateTime& start) {
  if (isLive()) {
    showTaskDetails(name, notes, start);
  }
}
