/*
 * Keeps entries_ as a copy of the task box in calendar form and publishes an index of those
 * entries that can be drawn. onInit leads to read, which converts a short box in place and leaves
 * a long one to readTasks; addTask and deleteTask then change the box and entries_ together and
 * call showEntries. Work that waits notes changes_ beforehand and compares it afterwards, so that
 * a result overtaken by an addition or a deletion is not shown. Until ready_ is set, entries_ is
 * not filled and changes reach the calendar through the reading of the box.
 */
#include "control/notes_and_task/task_view_controller.h"

#include <iostream>
#include <utility>

#include "control/notification_service.h"
#include "model/db/damaged_box.h"
#include "model/function/date_text.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/session.h"
#include "vesko/vesko.h"
#include "view/note_task/task_data_source.h"
#include "view/note_task/task_dialogs.h"

namespace {

// Without waiting: the task has gone whatever the reminder layer answers.
QCoro::Task<> cancelTaskReminder(int id) {
  try {
    co_await NotificationService::instance().cancelNotification(id);
  } catch (...) {
    // An ended session is passed on to the caller's handling; other failures are only logged, as
    // what led to the cancellation stands.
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
  if (!vesko::Vesko().isBoxOpen(task_record::kBoxName)) {
    opening_ = true;
    detach(openAndRead());
    return;
  }
  openBox();
  read();
}

QCoro::Task<> TaskViewController::openAndRead() {
  auto self = shared_from_this();
  // Opened after the screen has shown loading: reading a long box's file holds the UI thread,
  // and added to the screen's own building it held it past a frame.
  UiSlices slices;
  co_await slices.nextTurn();
  if (!isLive()) {
    co_return;
  }
  // addTask may have opened the box during the wait above; that one is kept.
  if (!_box) {
    openBox();
  }
  opening_ = false;
  if (tellWhenOpen_) {
    tellWhenOpen_ = false;
    tellBoxTrouble({QStringLiteral("task"), QStringLiteral("tasks")}, readable_, _box);
  }
  read();
}

void TaskViewController::openBox() {
  try {
    _box = task_record::openTaskBox();
  } catch (const std::exception& error) {
    std::cout << "The box " << task_record::kBoxName << " cannot be opened: " << error.what()
              << std::endl;
    _box.reset();
    // From here on refusesNewTask turns a new task away before the form opens.
    readable_ = false;
  }
}

void TaskViewController::read() {
  // A box of 500 tasks is still read in place, one of 501 goes to readTasks.
  if (_box && _box->length() > kShownInPlace) {
    detach(readTasks());
    return;
  }
  LocalSpans spans;
  // entries_ is still empty here: addTask leaves it alone until ready_ is set, so a task stored
  // earlier comes in once, from the box. Without a box the calendar is published empty.
  if (_box) {
    for (const vesko::Frame& frame : _box->keystore().frames()) {
      entries_.push_back({frame.key, TaskDataSource::entryOf(frame.value, spans)});
    }
  }
  ready_ = true;
  // At this size showEntries publishes before it returns, so the index is in place before loading
  // ends.
  detach(showEntries());
  isLoading = false;
  update();
}

QCoro::Task<> TaskViewController::readTasks() {
  auto self = shared_from_this();
  using Records = std::vector<std::pair<vesko::Key, vesko::Value>>;
  {
    // Begun in a turn of its own: the turn that called it built the screen or opened the box.
    UiSlices first;
    co_await first.nextTurn();
    if (!isLive()) {
      co_return;
    }
  }
  for (;;) {
    // A copy of thousands of records held the UI thread: it is made between its events.
    const int change = changes_;
    UiSlices slices;
    const std::size_t length = _box->length();
    Records records;
    records.reserve(length);
    bool whole = true;
    for (std::size_t at = 0; at < length; ++at) {
      // Each frame is fetched by its index and copied before a wait, so no reference into the box
      // is held across one.
      const vesko::Frame& frame = _box->keystore().getAt(at);
      records.emplace_back(frame.key, frame.value);
      if (slices.over() && at + 1 < length) {
        co_await slices.nextTurn();
        if (!isLive()) {
          co_return;
        }
        // The length also catches records added or removed without passing through this
        // controller, which leave changes_ alone. If one of 600 tasks is deleted during the copy,
        // the copy starts over with 599.
        if (change != changes_ || _box->length() != length) {
          whole = false;
          break;
        }
      }
    }
    if (!whole) {
      continue;
    }
    // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
    auto making = offUiThread([records = std::move(records)] {
      LocalSpans spans;
      std::vector<Entry> entries;
      entries.reserve(records.size());
      std::vector<CalendarAppointment> shown;
      for (const auto& [key, value] : records) {
        // A record that cannot be drawn still gets an entry, so that entries_ matches the box;
        // only the index leaves it out.
        entries.push_back({key, TaskDataSource::entryOf(value, spans)});
        if (entries.back().shown) {
          shown.push_back(*entries.back().shown);
        }
      }
      return std::pair(std::move(entries), IndexedAppointments(std::move(shown)));
    });
    auto [entries, index] = co_await std::move(making);
    if (!isLive()) {
      co_return;
    }
    if (change != changes_) {
      continue;  // the box changed meanwhile: read again
    }
    // ready_ was false until now, so additions and deletions only raised changes_; with it equal,
    // these entries match the box and can take later changes directly.
    entries_ = std::move(entries);
    ready_ = true;
    publish(std::move(index));
    isLoading = false;
    update();
    co_return;
  }
}

QCoro::Task<> TaskViewController::showEntries() {
  auto self = shared_from_this();
  // If a second addition raises changes_ from 4 to 5 during the indexing, the index made for 4 is
  // dropped and the one made for 5 is shown, whichever finishes first.
  const int change = changes_;
  std::vector<CalendarAppointment> shown;
  shown.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    if (entry.shown) {
      shown.push_back(*entry.shown);
    }
  }
  if (entries_.size() <= kShownInPlace) {
    publish(IndexedAppointments(std::move(shown)));
    co_return;
  }
  auto indexing = offUiThread(
      [shown = std::move(shown)]() mutable { return IndexedAppointments(std::move(shown)); });
  IndexedAppointments index = co_await std::move(indexing);
  if (change == changes_) {
    publish(std::move(index));  // else a later change shows its own
  }
}

void TaskViewController::publish(IndexedAppointments shown) {
  // The new index takes its place before the old one is handed over for release. A page that still
  // holds the old one keeps it valid through its own shared pointer.
  releaseOffUiThread(
      std::exchange(shown_, std::make_shared<const IndexedAppointments>(std::move(shown))));
  ++revision_;
  update();
}

std::shared_ptr<const IndexedAppointments> TaskViewController::shownTasks() const {
  return shown_;
}

void TaskViewController::onReady() {
  if (!isLive()) {
    return;
  }
  if (opening_) {
    tellWhenOpen_ = true;  // told once it has been opened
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
  // Read before the storing is tried, since a failure needs it to cancel the reminder.
  const std::optional<qint64> id = task_record::intMember(record, "id");
  try {
    if (!_box) {
      _box = task_record::openTaskBox();
    }
    const vesko::Key key = _box->add(record);
    // Raised even while the box is still being read: readTasks then starts over and picks up this
    // record.
    ++changes_;
    if (ready_) {
      LocalSpans spans;
      // The box gives out the next key, so appending keeps entries_ in key order.
      entries_.push_back({key, TaskDataSource::entryOf(record, spans)});
    }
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
  if (ready_) {
    // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
    auto showing = showEntries();
    co_await std::move(showing);
  }
}

bool TaskViewController::refusesNewTask() {
  // readable_ turns false only when openBox fails, so a task asked for before that passes, and
  // addTask opens the box itself if need be.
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
  // Stepped along with the values below, relying on keys and values coming in the same order.
  auto key = _box->keys().begin();
  for (const vesko::Value& value : _box->values()) {
    if (task_record::intMember(value, "id") == id) {
      // The key is copied out before the deletion and the method returns after it, so neither
      // iterator is used on the changed box.
      const vesko::Key found = *key;
      _box->delete_(found);
      detach(cancelTaskReminder(static_cast<int>(id)));
      ++changes_;
      if (ready_) {
        std::erase_if(entries_, [&found](const Entry& entry) { return entry.key == found; });
        detach(showEntries());
      }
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
  // A form left without saving returns no record, and nothing is stored.
  if (!result.canConvert<vesko::Value>()) {
    co_return;
  }
  const vesko::Value record = result.value<vesko::Value>();
  if (!isLive()) {
    // No calendar will store it: its reminder would remind of nothing.
    if (const std::optional<qint64> id = task_record::intMember(record, "id")) {
      // Sent whether or not the form had scheduled a reminder for this id.
      detach(cancelTaskReminder(static_cast<int>(*id)));
    }
    co_return;
  }
  co_await addTask(record);
}

void TaskViewController::showTask(const QString& name,
                                  const QString& notes,
                                  const QDateTime& start) {
  // A tap that arrives after the controller has gone from its route opens nothing.
  if (isLive()) {
    showTaskDetails(name, notes, start);
  }
}
