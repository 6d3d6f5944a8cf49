#pragma once

// The personal tasks on the application's own routes: the shared screen
// fixture (a signed-in user, the record store in a temporary home, a root
// navigator and the snackbar host), the box "task", and the reminder layer on
// a test clock with its file in the home folder, recording what it shows.
#include <QDir>
#include <QFile>

#include "await.h"
#include "control/notes_and_task/note_controller.h"
#include "control/notes_and_task/task_form_con.h"
#include "control/notes_and_task/task_view_controller.h"
#include "control/notification_service.h"
#include "model/design/custom_text_form_field.h"
#include "model/note_task/task_record.h"
#include "screen_fixture.h"
#include "services/reminder_scheduler.h"
#include "view/note_task/task_form_view.h"
#include "view/note_task/tasks_page_view.h"
#include "widgets/toggle_switch.h"

class TaskFixture : public ScreenFixture {
 protected:
  // A Tuesday morning, far from a month's or a day's end.
  static QDateTime taskNow() { return QDateTime(QDate(2026, 3, 10), QTime(9, 41, 30)); }

  void SetUp() override {
    ScreenFixture::SetUp();
    NotificationService::instance();  // made once per process; its file is replaced below
    now_ = taskNow();
    reminders().setClock([this] { return now_; });
    reminders().setFallbackPresenter(
        [this](const QString& title, const QString& body) { shown_ << title + ": " + body; });
    reminders().open(QDir(home_.path()).filePath("reminders.json"));
  }
  void TearDown() override {
    reminders().open(QDir(home_.path()).filePath("reminders-gone.json"));
    reminders().setClock([] { return QDateTime::currentDateTimeUtc(); });
    reminders().setFallbackPresenter(nullptr);
    ScreenFixture::TearDown();
  }
  // The notes tab of the same screen opens "noteBox".
  std::vector<const char*> openedBoxes() const override {
    return {task_record::kBoxName, NoteController::kBoxName};
  }

  static ReminderScheduler& reminders() { return ReminderScheduler::instance(); }
  // The ids of the pending reminders, in order.
  static QList<int> pendingIds() {
    QList<int> ids;
    for (const ReminderScheduler::Reminder& reminder : reminders().pending()) {
      ids << reminder.id;
    }
    return ids;
  }
  // Moves the reminder clock on and shows what fell due.
  void advance(int minutes) {
    now_ = now_.addSecs(minutes * 60);
    reminders().checkDue();
  }

  static std::shared_ptr<task_record::TaskBox> taskBox() { return task_record::openTaskBox(); }
  // Stores a task as the form makes it.
  static void storeTask(int id,
                        const QString& name,
                        const QDateTime& start,
                        const QString& notes = "notes",
                        QRgb color = 0xFFF1CCB3) {
    taskBox()->add(task_record::make(id, name, notes, start, color));
  }
  // The ids of the stored tasks, in key order.
  static QList<qint64> storedIds() {
    QList<qint64> ids;
    for (const vesko::Value& value : taskBox()->values()) {
      ids << task_record::intMember(value, "id").value_or(-1);
    }
    return ids;
  }

  // Every snackbar shown and queued as "title: message", closing each.
  static QStringList taskSnackbars() {
    QStringList shown;
    for (int i = 0; i < 10 && OverlayHost::instance().hasSnackbar(); ++i) {
      runUntil([] { return OverlayHost::instance().showing(); });
      QWidget* widget = OverlayHost::instance().currentWidget();
      auto* title = widget ? widget->findChild<QLabel*>("snackTitle") : nullptr;
      shown << (title ? title->text() : QString()) + ": " + snackMessage();
      OverlayHost::instance().closeCurrent();
    }
    return shown;
  }

  // Waits until the form's page has come in: while it rises into place its
  // rows have no height.
  static void laidOut(TaskFormView* form) {
    EXPECT_TRUE(runUntil([form] { return form->reminderSwitch()->height() > 0; }));
  }

  QDateTime now_;
  QStringList shown_;
};
