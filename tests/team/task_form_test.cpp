// The task form on a test clock: what a save refuses and accepts, the record
// it returns, the free id it draws, the reminder it schedules, and the
// pickers that fill its date and time.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "local_zone.h"
#include "task_fixture.h"
#include "widgets/date_picker.h"
#include "widgets/time_picker.h"
#include "widgets/toggle_switch.h"

namespace {

// Drives the task form through its own widgets and controllers and checks the record it hands back
// when its route closes. A test opens the form, fills it, presses save and then reads the route's
// outcome, which is shared with the navigator's callback side through a shared pointer. The form
// draws an id, schedules the reminder when its switch is on and returns the record, but leaves the
// task box alone, so tests store the tasks they need themselves. The form reads its time from a
// clock of this class, apart from the clock the reminder layer uses. Each opening starts a new
// outcome, so a result has to be read before the next form is opened.
class TaskFormTest : public TaskFixture {
 protected:
  // The form opened on the root navigator, on the test clock.
  TaskFormView* openForm() {
    // A fresh outcome for each opening keeps the closed flag and result of an earlier form from
    // satisfying the next wait.
    outcome_ = std::make_shared<RouteOutcome>();
    TaskFormView* form = openRecording<TaskFormView>("/TaskFormView", outcome_);
    if (form) {
      // The lambda reads the member when it is called, so a test that sets clockNow_ before the
      // save decides what the form takes as now.
      form->controller()->clock = [this] { return clockNow_; };
      laidOut(form);
    }
    return form;
  }
  static void fill(TaskFormView* form,
                   const QString& title,
                   const QString& date,
                   const QString& time,
                   const QString& notes = "Bring the samples") {
    // Title and notes are typed key by key as a user would. Date and time go straight into their
    // controllers, because those two fields are filled by pickers, which have a test of their own.
    // Clearing first lets the helper run on a form that already holds text.
    QLineEdit* titleEdit = form->titleField()->lineEdit();
    titleEdit->clear();
    QTest::keyClicks(titleEdit, title);
    QLineEdit* notesEdit = form->notesField()->lineEdit();
    notesEdit->clear();
    QTest::keyClicks(notesEdit, notes);
    form->controller()->dateController.setText(date);
    form->controller()->timeController.setText(time);
  }
  // The record the form closed with, null when it is still open or returned nothing.
  vesko::Value returned() const {
    // The checks run from left to right: no form opened yet, still open, or closed without a
    // record all give a null value. A test that expects a record therefore waits for the closed
    // flag first.
    return outcome_ && outcome_->closed && outcome_->result.canConvert<vesko::Value>()
               ? outcome_->result.value<vesko::Value>()
               : vesko::Value();
  }
  static QString startOfRecord(const vesko::Value& record) {
    return task_record::textMember(record, "startDate").value_or("none");
  }

  // Separate from now_ in the base fixture, which drives the reminder layer: changing one does not
  // move the other.
  QDateTime clockNow_ = taskNow();
  std::shared_ptr<RouteOutcome> outcome_;
};

// The clock stands at 9:41:30, so 9:41 AM means 9:41:00, which is already past, and 9:42 AM is the
// first minute accepted. The twelve-hour rows cover both turns of the clock: 12:30 AM becomes
// 00:30, 12:15 PM stays 12:15 and 1:00 PM becomes 13:00. The first row lacks everything yet
// expects only the title's error, so no snackbar may appear while the title is missing.
TEST_F(TaskFormTest, ASaveRefusesWhatIsMissingOrPastAndReadsTheTwelveHourClock) {
  const struct {
    const char* name;
    const char* title;
    const char* date;
    const char* time;
    const char* fieldError;
    const char* snackbar;
    const char* start;  // of the returned record, "" when none is returned
  } cases[] = {
      {"no title, nothing else", "", "", "", "Please Enter Task title", "", ""},
      {"no time", "Call", "2026-03-10", "", "", "Failed: Please select all date and time fields",
       ""},
      {"no date", "Call", "", "9:45 AM", "", "Failed: Please select all date and time fields", ""},
      {"the present minute", "Call", "2026-03-10", "9:41 AM", "",
       "Failed: Start time must be after current time", ""},
      {"yesterday", "Call", "2026-03-09", "11:00 PM", "",
       "Failed: Start time must be after current time", ""},
      {"the next minute", "Call", "2026-03-10", "9:42 AM", "", "", "2026-03-10T09:42:00.000"},
      {"half past midnight", "Call", "2026-03-11", "12:30 AM", "", "", "2026-03-11T00:30:00.000"},
      {"a quarter past noon", "Call", "2026-03-10", "12:15 PM", "", "", "2026-03-10T12:15:00.000"},
      {"one", "Call", "2026-03-10", "1:00 PM", "", "", "2026-03-10T13:00:00.000"},
      {"evening", "Call", "2026-12-31", "9:05 PM", "", "", "2026-12-31T21:05:00.000"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    TaskFormView* form = openForm();
    ASSERT_NE(form, nullptr);
    fill(form, each.title, each.date, each.time);
    pressBusy(form->saveButton());
    EXPECT_EQ(form->titleField()->errorText(), QString::fromLatin1(each.fieldError));
    // Collecting the snackbars also closes them, so one case's message cannot show up in the next.
    const QStringList snackbars = taskSnackbars();
    EXPECT_EQ(snackbars.join(" / "), QString::fromLatin1(each.snackbar));
    // An empty start marks a refused save. The form must keep its input, and the test has to go
    // back itself, or the next case would open on top of it.
    if (*each.start == '\0') {
      EXPECT_FALSE(outcome_->closed);
      EXPECT_EQ(navigator_->topPage(), form);  // still open, with its input
      EXPECT_EQ(form->controller()->timeController.text(), QString::fromLatin1(each.time));
      backWith();
    } else {
      ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
      EXPECT_EQ(startOfRecord(returned()), QString::fromLatin1(each.start));
    }
    EXPECT_TRUE(reminders().pending().isEmpty());  // the switch is off
    EXPECT_TRUE(taskBox()->isEmpty());             // the form stores nothing itself
  }
}


// The skipped hour runs from 2:00 up to but not including 3:00, so the rows take its first minute,
// its middle and the first minute after it. The repeated hour in October is accepted, and the
// record holds the plain wall time without saying which of the two passes is meant.
TEST_F(TaskFormTest, AnHourTheClockSkipsIsSaidNotToExist) {
  // Berlin moves its clocks from 2:00 to 3:00 on 2026-03-29 and back from 3:00 to 2:00 on
  // 2026-10-25.
  const LocalZone berlin("Europe/Berlin");
  // The member was set when the fixture was constructed, before the zone changed, so it is built
  // again to mean 9:41:30 in Berlin.
  clockNow_ = QDateTime(QDate(2026, 3, 10), QTime(9, 41, 30));
  const struct {
    const char* date;
    const char* time;
    const char* snackbar;
    const char* start;  // of the returned record, "" when none is returned
  } cases[] = {
      {"2026-03-29", "2:30 AM", "Failed: The chosen time does not exist on that day.", ""},
      {"2026-03-29", "2:00 AM", "Failed: The chosen time does not exist on that day.", ""},
      {"2026-03-29", "3:00 AM", "", "2026-03-29T03:00:00.000"},
      {"2026-10-25", "2:30 AM", "", "2026-10-25T02:30:00.000"},  // the hour that comes twice
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.date) + " " + each.time);
    TaskFormView* form = openForm();
    ASSERT_NE(form, nullptr);
    fill(form, "Call", each.date, each.time);
    pressBusy(form->saveButton());
    EXPECT_EQ(taskSnackbars().join(" / "), QString::fromLatin1(each.snackbar));
    if (*each.start == '\0') {
      EXPECT_FALSE(outcome_->closed);
      backWith();
    } else {
      ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
      EXPECT_EQ(startOfRecord(returned()), QString::fromLatin1(each.start));
    }
  }
}

// An empty note is allowed and is kept as an empty string rather than left out. The keys are
// gathered by walking the map, so their order is checked as well as their presence.
TEST_F(TaskFormTest, TheRecordKeepsItsKeysInOrderWithTheDefaultColourAndADrawnId) {
  TaskFormView* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->controller()->selectedColor.rgba(), 0xFFF1CCB3u);
  EXPECT_TRUE(form->swatches()[0]->isChecked());
  fill(form, "Visit Dr. Ali", "2026-03-10", "9:05 PM", "");
  pressBusy(form->saveButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  const vesko::Value record = returned();
  ASSERT_TRUE(record.is<vesko::Map>());
  QStringList keys;
  for (const auto& [key, value] : record.as<vesko::Map>()) {
    keys << QString::fromStdString(key.as<std::string>());
  }
  EXPECT_EQ(keys, (QStringList{"id", "name", "notes", "startDate", "color"}));
  // The id is the clock's milliseconds modulo 100000. For 9:41:30 that gives 90000 in any zone
  // whose offset is a whole number of quarter hours, since 900000 ms is a multiple of 100000.
  EXPECT_EQ(task_record::intMember(record, "id"), clockNow_.toMSecsSinceEpoch() % 100000);
  EXPECT_EQ(task_record::textMember(record, "name"), "Visit Dr. Ali");
  EXPECT_EQ(task_record::textMember(record, "notes"), "");
  EXPECT_EQ(startOfRecord(record), "2026-03-10T21:05:00.000");
  EXPECT_EQ(task_record::intMember(record, "color"), 0xFFF1CCB3);

  // A swatch chosen is the colour; its check mark moves.
  form = openForm();
  ASSERT_NE(form, nullptr);
  // The first swatch is the default, so picking another one shows both that the colour follows the
  // choice and that only the new swatch stays checked.
  QTest::mouseClick(form->swatches()[5], Qt::LeftButton);
  EXPECT_TRUE(form->swatches()[5]->isChecked());
  EXPECT_FALSE(form->swatches()[0]->isChecked());
  fill(form, "Purple", "2026-03-10", "10:00 PM");
  pressBusy(form->saveButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(task_record::intMember(returned(), "color"), 0xFF9C27B0);
}

// With 90000 drawn and 90000 and 90001 taken, the form must arrive at 90002. With 99999 drawn and
// 99999 and 0 taken, it steps past the end of the range to 0 and then to 1.
TEST_F(TaskFormTest, ATakenIdStepsOnToTheNextFreeOneAndTheReminderTakesIt) {
  const qint64 drawn = clockNow_.toMSecsSinceEpoch() % 100000;
  const struct {
    const char* name;
    qint64 clockId;  // the clock's milliseconds modulo 100000
    QList<int> taken;
    int expected;
  } cases[] = {
      {"free", drawn, {}, static_cast<int>(drawn)},
      {"taken twice",
       drawn,
       {int(drawn), int((drawn + 1) % 100000)},
       static_cast<int>((drawn + 2) % 100000)},
      {"the last wraps", 99999, {99999, 0}, 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Tasks stored for an earlier case would otherwise still count as taken ids.
    taskBox()->clear();
    for (int id : each.taken) {
      storeTask(id, "old", taskNow().addDays(1));
    }
    // Taking off the drawn remainder and adding the wanted one makes the clock end in exactly that
    // id. For 99999 it moves from 9:41:30 to 9:41:39.999, so the chosen start the next morning
    // still lies ahead.
    clockNow_ =
        QDateTime::fromMSecsSinceEpoch(taskNow().toMSecsSinceEpoch() - drawn + each.clockId);
    TaskFormView* form = openForm();
    ASSERT_NE(form, nullptr);
    fill(form, "Call", "2026-03-11", "8:00 AM", "the notes");
    QTest::mouseClick(form->reminderSwitch(), Qt::LeftButton);
    EXPECT_TRUE(form->controller()->reminderOn);
    pressBusy(form->saveButton());
    ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
    EXPECT_EQ(task_record::intMember(returned(), "id"), each.expected);
    ASSERT_EQ(reminders().pending().size(), 1);
    const ReminderScheduler::Reminder reminder = reminders().pending().first();
    EXPECT_EQ(reminder.id, each.expected);
    EXPECT_EQ(reminder.title, "Call");
    EXPECT_EQ(reminder.body, "the notes");
    // Compared as milliseconds since the epoch, so only the instant counts and not the time zone
    // the reminder keeps it in.
    EXPECT_EQ(reminder.at.toMSecsSinceEpoch(),
              QDateTime(QDate(2026, 3, 11), QTime(8, 0)).toMSecsSinceEpoch());
    // The reminder outlives the form, so it is cancelled and awaited here; otherwise the next case
    // would find more than one pending.
    awaitTask(NotificationService::instance().cancelNotification(each.expected));
  }
}

TEST_F(TaskFormTest, AReminderLayerThatFailsShowsTheErrorAndReturnsNothing) {
  // The layer's file cannot be written: its folder is a file.
  QFile blocker(QDir(home_.path()).filePath("blocker"));
  // Opening for writing is enough to create the empty file that stands where the folder should be.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  reminders().open(QDir(home_.path()).filePath("blocker/reminders.json"));

  TaskFormView* form = openForm();
  ASSERT_NE(form, nullptr);
  fill(form, "Call", "2026-03-11", "8:00 AM");
  QTest::mouseClick(form->reminderSwitch(), Qt::LeftButton);
  BusyButton* save = form->saveButton()->button();
  // The button hands its delayed step to this scheduler. One that never runs the callback holds
  // the failed state long enough to be checked.
  save->setScheduler([](int, std::function<void()>) {});  // the error state stays
  save->press();
  ASSERT_TRUE(runUntil([&] { return save->state() != BusyButton::State::running; }));
  EXPECT_EQ(save->state(), BusyButton::State::failed);
  EXPECT_EQ(form->saveButton()->status(), Buttonstatus::error);
  EXPECT_FALSE(outcome_->closed);
  // A reminder that could not be written must not stay pending in memory either.
  EXPECT_TRUE(reminders().pending().isEmpty());

  // Back returns nothing.
  backWith();
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // The route does close on back, but with an invalid result, which a caller can tell apart from a
  // record.
  EXPECT_FALSE(outcome_->result.isValid());
  EXPECT_TRUE(taskBox()->isEmpty());
}

TEST_F(TaskFormTest, ThePickersWriteTheDateAndTheTwelveHourTime) {
  TaskFormView* form = openForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->dateField()->width(), 180);
  EXPECT_EQ(form->timeField()->width(), 180);
  QTest::mouseClick(form->dateField()->lineEdit(), Qt::LeftButton);
  DatePicker* date = nullptr;
  ASSERT_TRUE(runUntil([&] {
    // The picker is looked up again on each poll and only while a dialog is on top, so the pointer
    // stays null until the dialog is there.
    date = navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<DatePicker*>() : nullptr;
    return date != nullptr;
  }));
  EXPECT_EQ(date->firstDate(), QDate(2000, 1, 1));
  EXPECT_EQ(date->lastDate(), QDate(2100, 1, 1));
  date->setSelectedDate(QDate(2026, 4, 7));
  date->confirmButton()->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(form->dateField()->lineEdit()->text(), "2026-04-07");

  QTest::mouseClick(form->timeField()->lineEdit(), Qt::LeftButton);
  TimePicker* time = nullptr;
  ASSERT_TRUE(runUntil([&] {
    time = navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<TimePicker*>() : nullptr;
    return time != nullptr;
  }));
  // The time is changed before cancelling, so the empty field afterwards shows that the change was
  // dropped and not merely that nothing was chosen.
  time->setTime(QTime(21, 5));
  time->cancelButton()->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(form->timeField()->lineEdit()->text(), "");  // cancelled: unchanged
  QTest::mouseClick(form->timeField()->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] {
    // The first dialog is gone by now, so the pointer has to be fetched anew from the second one.
    time = navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<TimePicker*>() : nullptr;
    return time != nullptr;
  }));
  time->setTime(QTime(21, 5));
  time->confirmButton()->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(form->timeField()->lineEdit()->text(), "9:05 PM");
  // Reads the two written texts back through the form's own parser: 9:05 PM gives 21:05, so what
  // the pickers write is what a save understands.
  EXPECT_EQ(TaskFormCon::startOf("2026-04-07", "9:05 PM"),
            QDateTime(QDate(2026, 4, 7), QTime(21, 5)));
}

}  // namespace
