#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

#include "model/note_task/task_record.h"
#include "state/controller.h"
#include "vesko/value.h"

// The task calendar ("/tasks"): the records of the box "task", which the
// calendar always shows, the task form that adds one, a task's details and
// its deletion with its reminder. Registered by TasksPageView (an already
// registered one is used) and removed with its route. UI thread only.
class TaskViewController : public Controller {
  Q_OBJECT

 public:
  // Takes the box, opening it when it is not open; the calendar stays empty
  // when it cannot be opened.
  void onInit() override;
  // A box that cannot be opened says so; once per damaged box: some tasks
  // could not be read, and where the damaged file was kept.
  void onReady() override;

  // Every record of the box, in key order.
  QList<vesko::Value> getTasks() const;
  // Stores the record under the next key; a record that cannot be stored
  // says so and has its reminder cancelled.
  QCoro::Task<> addTask(vesko::Value record);
  // Removes the record of the lowest key that holds `id` and cancels the
  // reminder `id` without waiting for it; a failed cancellation does not
  // stop the deletion. Nothing happens when no record holds the id.
  void deleteTask(qint64 id);
  // The floating button: opens "/TaskFormView" and stores the record it
  // returns; refused before the form opens while the box cannot be opened.
  QCoro::Task<> openTaskForm();
  // The tap on an entry: its name as the title, its notes and its start.
  void showTask(const QString& name, const QString& notes, const QDateTime& start);

  std::shared_ptr<task_record::TaskBox> _box;
  bool isLoading = false;

  // Grows whenever the box changed through this controller, so that the
  // screen rebuilds its calendar only then.
  int tasksRevision() const { return revision_; }

 private:
  // Whether a refusal was shown for a box that cannot be opened.
  bool refusesNewTask();

  int revision_ = 0;
  bool readable_ = true;
};
