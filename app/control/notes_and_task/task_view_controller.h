#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/note_task/task_record.h"
#include "state/controller.h"
#include "vesko/key.h"
#include "vesko/value.h"
#include "widgets/calendar_appointment.h"
#include "widgets/calendar_index.h"

// The task calendar ("/tasks"): the records of the box "task", which the
// calendar always shows, the task form that adds one, a task's details and
// its deletion with its reminder. Each record is made the calendar's entry
// once, as the box is read (off the UI thread for a long box) or as the
// task is added, never again at a rebuild. Registered by TasksPageView (an
// already registered one is used) and removed with its route; its
// coroutines keep it alive. UI thread only.
class TaskViewController : public Controller {
  Q_OBJECT

 public:
  // Up to this many tasks are made entries and indexed in place: off the UI thread they would
  // wait a turn of its loop for nothing.
  static constexpr std::size_t kShownInPlace = 500;

  // Takes the box, opening it when it is not open, and reads it; loading
  // until its tasks are ready to show. The calendar stays empty when the box
  // cannot be opened.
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
  // True while the box is opened and read.
  bool isLoading = false;

  // Grows whenever entries of the box's tasks are ready to show, so that
  // the screen rebuilds its calendar only then.
  int tasksRevision() const { return revision_; }
  // The entries of the last revision, indexed (never null): every page that
  // the controller serves shows the same one.
  std::shared_ptr<const IndexedAppointments> shownTasks() const;

 private:
  // A record of the box as the calendar shows it: none when it cannot be drawn.
  struct Entry {
    vesko::Key key;
    std::optional<CalendarAppointment> shown;
  };
  // Opens the box a turn after the loading state has shown, then reads it.
  QCoro::Task<> openAndRead();
  // Opens the box; one that cannot be opened leaves the calendar empty.
  void openBox();
  // Makes the box's records entries (see readTasks) and shows them.
  void read();
  // The box's records made entries, in place or (for a long box) copied in
  // slices between the UI thread's events and made entries off it.
  QCoro::Task<> readTasks();
  // Indexes the entries for the calendar, off the UI thread for many; a
  // later change supersedes an indexing on its way.
  QCoro::Task<> showEntries();
  void publish(IndexedAppointments shown);
  // Whether a refusal was shown for a box that cannot be opened.
  bool refusesNewTask();

  std::vector<Entry> entries_;  // in key order, while ready_
  bool ready_ = false;
  int changes_ = 0;            // grows with every change of entries_
  bool opening_ = false;       // the box is opened a turn after onInit
  bool tellWhenOpen_ = false;  // onReady came before the box was opened
  int revision_ = 0;
  std::shared_ptr<const IndexedAppointments> shown_ = std::make_shared<const IndexedAppointments>();
  bool readable_ = true;
};
