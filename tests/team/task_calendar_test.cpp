// The tasks-and-notes start screen and the task calendar over the box
// "task": its entries, their details, deletion with the reminder, and the
// task form that adds one, on the reminder layer's test clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "box_files.h"
#include "model/design/floating_buttons.h"
#include "model/design/my_app_bar.h"
#include "state/session.h"
#include "task_fixture.h"
#include "unopenable_box.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/note_task/notes_screen.h"
#include "view/note_task/task_and_notes_view.h"
#include "view/note_task/task_card.h"
#include "view/note_task/task_data_source.h"
#include "view/placeholder_screen.h"
#include "widgets/calendar_rows.h"
#include "widgets/calendar_timeline_view.h"
#include "widgets/calendar_week_view.h"
#include "widgets/event_calendar.h"

namespace {

// Drives the task pages as a user would, with clicks and typing, and compares the box, the pending
// reminders and the cards on the calendar. Most tests store records, open the page on the day of
// the test clock, act, and then wait, because pages, dialogs and reminder changes arrive through
// the event loop. The helpers return null when a page or card is not there, so a test should
// assert their result before using it. The last two tests replace the box file by one that cannot
// be opened, once before the page opens and once while the form is filled in.
class TaskCalendarTest : public TaskFixture {
 protected:
  // Moves the calendar from the real date to the test clock's day, as the records stored for 10
  // March 2026 would otherwise not be on the selected day. The events are processed so that the
  // cards exist when this returns.
  TasksPageView* openTasks() {
    TasksPageView* page = open<TasksPageView>("/tasks");
    if (page) {
      page->calendar()->setToday(taskNow().date());
      page->calendar()->setSelectedDate(taskNow().date());
      page->calendar()->setDisplayDate(taskNow().date());
      QApplication::processEvents();
    }
    return page;
  }
  // Looks through the widgets the calendar has at the moment and returns the first card of that
  // name, or null. The pointer should be fetched again after a change of the box, since the cards
  // may have been rebuilt.
  static TaskCard* cardOf(TasksPageView* page, const QString& name) {
    for (QWidget* widget : page->calendar()->itemWidgets()) {
      auto* card = qobject_cast<TaskCard*>(widget);
      if (card && card->name() == name) {
        return card;
      }
    }
    return nullptr;
  }
  static QStringList cardTexts(TasksPageView* page) {
    QStringList texts;
    for (QWidget* widget : page->calendar()->itemWidgets()) {
      auto* card = qobject_cast<TaskCard*>(widget);
      // A widget that is no task card becomes "?", so that it makes a comparison fail and is not
      // passed over.
      texts << (card ? card->name() + " " + card->timeText() : "?");
    }
    return texts;
  }
  // Adds the map as it is, which lets a test store records with missing or malformed fields.
  static void storeRecord(vesko::Map record) { taskBox()->add(vesko::Value(std::move(record))); }
  // The task form opened by the add button and filled in: `name` at ten on
  // the test's day, with a reminder.
  TaskFormView* filledForm(TasksPageView* page, const QString& name) {
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    TaskFormView* form = nullptr;
    // The condition also assigns: form is set as soon as the page on top is a task form, and stays
    // null if none comes in time.
    if (!runUntil([&] { return (form = qobject_cast<TaskFormView*>(navigator_->topPage())); })) {
      return nullptr;
    }
    const QDateTime clock = taskNow();
    // The time is captured by value, so the form's clock stands still even if the test clock is
    // moved on.
    form->controller()->clock = [clock] { return clock; };
    // A simulated click goes to a position in the widget, so the form needs its layout before it
    // gets input.
    laidOut(form);
    QTest::keyClicks(form->titleField()->lineEdit(), name);
    form->controller()->dateController.setText("2026-03-10");
    form->controller()->timeController.setText("10:00 AM");
    QTest::mouseClick(form->reminderSwitch(), Qt::LeftButton);
    return form;
  }
};

TEST_F(TaskCalendarTest, TheStartScreenShowsTheTaskCalendarAndEachTabTapPushesItsPage) {
  // Stored for the real current date, because this screen is opened without openTasks() and its
  // calendar starts on today.
  storeTask(1, "Morning call", QDateTime(QDate::currentDate(), QTime(9, 0)));
  auto* screen = open<TaskAndNotesView>("/TaskAndNotesView");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(title(screen), "Tasks and Notes");
  EXPECT_TRUE(screen->appBar()->isBack());
  EXPECT_EQ(screen->tabBar()->tabText(0), "Tasks");
  EXPECT_EQ(screen->tabBar()->tabText(1), "Notes");
  Navigator* pages = screen->pages();
  // The tabs push their pages on a navigator of the screen's own, with a route list separate from
  // the outer one.
  EXPECT_EQ(pages->id(), 1);
  EXPECT_EQ(pages->routeNames(), QStringList{"/tasks"});
  auto* tasks = qobject_cast<TasksPageView*>(pages->topPage());
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->calendar()->view(), EventCalendar::View::month);
  EXPECT_EQ(tasks->calendar()->selectedDate(), QDate::currentDate());
  const std::shared_ptr<TaskViewController> first = tasks->controller();

  const auto tapTab = [&](int index) {
    QTest::mouseClick(screen->tabBar(), Qt::LeftButton, {},
                      screen->tabBar()->tabRect(index).center());
    runFor(50);
  };
  tapTab(1);
  EXPECT_EQ(pages->routeNames(), (QStringList{"/tasks", "/NotesScreen"}));
  EXPECT_NE(qobject_cast<NotesScreen*>(pages->topPage()), nullptr);
  tapTab(0);
  // Going back to the first tab pushes a second "/tasks" and does not return to the first, so the
  // list grows with each tap.
  EXPECT_EQ(pages->routeNames(), (QStringList{"/tasks", "/NotesScreen", "/tasks"}));
  ASSERT_TRUE(runUntil([&] { return qobject_cast<TasksPageView*>(pages->topPage()); }));
  // The registered controller serves the new page, which shows the tasks too.
  auto* again = qobject_cast<TasksPageView*>(pages->topPage());
  EXPECT_EQ(again->controller(), first);
  EXPECT_TRUE(runUntil([&] { return cardTexts(again) == QStringList{"Morning call Time: 09:00"}; }))
      << cardTexts(again).join(", ").toStdString();
  // The older page further down still shows its cards: both pages are served by the one
  // controller.
  EXPECT_EQ(cardTexts(tasks), QStringList{"Morning call Time: 09:00"});

  // Back leaves the screen.
  screen->appBar()->leadingButton()->click();
  EXPECT_TRUE(runUntil([&] { return standIn() != nullptr; }));
}

// The add button covered the "Time:" line of the day's last task, and no
// scrolling brought it out: the agenda keeps room after its last card.
TEST_F(TaskCalendarTest, TheDaysLastCardScrollsClearOfTheAddButton) {
  // Eight tasks, at each hour from 10:00 to 17:00, to make the list longer than its view.
  for (int i = 0; i < 8; ++i) {
    storeTask(20 + i, QStringLiteral("Visit %1").arg(i),
              QDateTime(QDate(2026, 3, 10), QTime(10 + i, 0)));
  }
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  CalendarRowList* agenda = page->calendar()->agenda();
  // Without something to scroll, the check below would say nothing about the room after the last
  // card.
  ASSERT_TRUE(runUntil([&] { return agenda->verticalScrollBar()->maximum() > 0; }));
  agenda->verticalScrollBar()->setValue(agenda->verticalScrollBar()->maximum());
  TaskCard* last = nullptr;
  ASSERT_TRUE(runUntil([&] { return (last = cardOf(page, "Visit 7")) && last->isVisible(); }));
  // The card and the button have different parents, so both are converted to the page's
  // coordinates before they are compared.
  const QRect card(last->mapTo(page, QPoint(0, 0)), last->size());
  const QRect button(page->addButton()->mapTo(page, QPoint(0, 0)), page->addButton()->size());
  EXPECT_FALSE(card.intersects(button));
}

TEST_F(TaskCalendarTest, EntriesLastHalfAnHourAndTheirDetailsShowTheNotesOrNoNotes) {
  // This record has no notes key at all, unlike "Empty notes" below, whose notes are an empty
  // text. The first reads "No Notes", the second stays empty.
  vesko::Map noNotes;
  noNotes.set("id", 11);
  noNotes.set("name", "No notes kept");
  noNotes.set("startDate", "2026-03-10T15:00:00.000");
  // 0xFF2196F3 is 4280391411, more than a 32-bit int can hold, so the colour is stored as a 64-bit
  // number.
  noNotes.set("color", static_cast<qint64>(0xFF2196F3));
  storeRecord(noNotes);
  storeTask(12, "Empty notes", QDateTime(QDate(2026, 3, 10), QTime(16, 0)), "");
  storeTask(13, "Past", QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
  vesko::Map broken;  // a start that is no date-time: kept, not drawn
  broken.set("id", 14);
  broken.set("name", "Broken");
  broken.set("startDate", "soon");
  broken.set("color", static_cast<qint64>(0xFF2196F3));
  storeRecord(broken);

  QList<vesko::Value> stored;
  for (const vesko::Value& value : taskBox()->values()) {
    stored << value;
  }
  const TaskDataSource source(stored);
  // Four records are stored and three are drawn: "Broken" has no readable start.
  ASSERT_EQ(source.appointments().size(), 3u);
  for (const CalendarAppointment& each : source.appointments()) {
    // A past task does not stretch up to now.
    EXPECT_EQ(each.start.secsTo(each.end), 30 * 60) << each.subject.toStdString();
  }
  EXPECT_EQ(source.appointments()[0].notes, "No Notes");
  EXPECT_EQ(source.appointments()[0].color.rgba(), 0xFF2196F3u);
  EXPECT_EQ(source.appointments()[1].notes, "");

  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  // "Past" lies on 2 March and so is not among the cards of the selected day.
  EXPECT_EQ(cardTexts(page), (QStringList{"No notes kept Time: 15:00", "Empty notes Time: 16:00"}));
  QTest::mouseClick(cardOf(page, "No notes kept"), Qt::LeftButton, {}, QPoint(12, 12));
  ASSERT_TRUE(dialogShows("No notes kept"));
  EXPECT_EQ(dialogTexts(), "No notes kept | Notes: No Notes | Start Time: 2026-03-10 15:00:00");
  dialogButton("taskDetailsClose")->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  // Clicked lower down than the first card, since the details should open from there too.
  QTest::mouseClick(cardOf(page, "Empty notes"), Qt::LeftButton, {}, QPoint(12, 40));
  ASSERT_TRUE(dialogShows("Empty notes"));
  // Two spaces follow "Notes:", because the label keeps its own space and the empty text adds
  // nothing.
  EXPECT_EQ(dialogTexts(), "Empty notes | Notes:  | Start Time: 2026-03-10 16:00:00");
  dialogButton("taskDetailsClose")->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));

  // A past and a future task are equally high in the week.
  page->calendar()->setView(EventCalendar::View::week);
  page->calendar()->setDisplayDate(QDate(2026, 3, 2));
  CalendarWeekView* week = page->calendar()->weekView();
  ASSERT_EQ(week->placed().size(), 1u);
  // Half an hour takes half an hour's height less 2 pixels: at 60 pixels an hour the block would
  // be 28 high.
  EXPECT_EQ(week->placed()[0].rect.height(), week->hourHeight() / 2 - 2);
  page->calendar()->setDisplayDate(QDate(2026, 3, 10));
  // The two readable tasks of 10 March; the broken one is missing here as well.
  ASSERT_EQ(week->placed().size(), 2u);
  EXPECT_EQ(week->placed()[1].rect.height(), week->placed()[0].rect.height());
}

TEST_F(TaskCalendarTest, OverlappingTasksStandSideBySideInTheWeekAndInTwoRowsInTheTimeline) {
  storeTask(21, "First", QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
  // Starts while the first is running: 10:00 to 10:30 and 10:15 to 10:45 share a quarter of an
  // hour.
  storeTask(22, "Second", QDateTime(QDate(2026, 3, 12), QTime(10, 15)));
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  EventCalendar* calendar = page->calendar();
  calendar->viewButton(EventCalendar::View::week)->click();
  const std::vector<CalendarCanvas::Placed>& blocks = calendar->weekView()->placed();
  ASSERT_EQ(blocks.size(), 2u);
  // The first block ends left of the second. The next two checks show that they still overlap in
  // height, so the columns are what keeps them apart.
  EXPECT_LT(blocks[0].rect.right(), blocks[1].rect.left());
  EXPECT_LT(blocks[0].rect.top(), blocks[1].rect.top());
  EXPECT_GT(blocks[0].rect.bottom(), blocks[1].rect.top());
  // Brings the day into view before its cards are read.
  calendar->weekView()->revealDay(QDate(2026, 3, 12));
  QApplication::processEvents();
  EXPECT_EQ(cardTexts(page), (QStringList{"First Time: 10:00", "Second Time: 10:15"}));

  calendar->viewButton(EventCalendar::View::timelineMonth)->click();
  const std::vector<CalendarCanvas::Placed>& bars = calendar->timeline()->placed();
  ASSERT_EQ(bars.size(), 2u);
  // In the month timeline both bars start at the same left edge although the tasks start 15
  // minutes apart, so they have to be stacked in rows.
  EXPECT_EQ(bars[0].rect.left(), bars[1].rect.left());
  EXPECT_LT(bars[0].rect.bottom(), bars[1].rect.top());
  calendar->timeline()->revealDay(QDate(2026, 3, 12));
  QApplication::processEvents();
  EXPECT_EQ(cardTexts(page).size(), 2);
}

TEST_F(TaskCalendarTest, DeletingRemovesTheFirstRecordOfTheIdAndCancelsItsReminder) {
  const QDateTime later(QDate(2026, 3, 10), QTime(18, 0));
  storeTask(7, "Old first", later);   // key 0
  storeTask(7, "Old second", later);  // key 1: a shared id of an old box
  storeTask(8, "Other", later);       // key 2
  // 99 gets a reminder but no record, to show that deleting an unknown id leaves even a reminder
  // of that id alone.
  for (int id : {7, 8, 99}) {
    awaitTask(NotificationService::instance().showScheduledNotification(later, id, "t", "n"));
  }
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(cardTexts(page).size(), 3);

  // An id that no record holds: nothing changes, nothing is cancelled.
  page->controller()->deleteTask(99);
  EXPECT_EQ(storedIds(), (QList<qint64>{7, 7, 8}));
  EXPECT_EQ(pendingIds(), (QList<int>{7, 8, 99}));

  cardOf(page, "Old first")->deleteButton()->click();
  // Checked without waiting: the record is gone by the time the click returns, while cancelling
  // the reminder takes longer and is waited for below.
  EXPECT_EQ(storedIds(), (QList<qint64>{7, 8}));
  // Key 1 is now the first, so the record under key 0 was removed and its twin with the same id
  // kept.
  EXPECT_EQ((*taskBox()->keys().begin()).toString(), "1");
  // Reminders are kept by id, so cancelling 7 also takes the reminder from the remaining record of
  // that id.
  ASSERT_TRUE(runUntil([] { return !pendingIds().contains(7); }));
  EXPECT_EQ(pendingIds(), (QList<int>{8, 99}));
  ASSERT_TRUE(runUntil([&] { return cardTexts(page).size() == 2; }));
  EXPECT_EQ(cardOf(page, "Old first"), nullptr);

  // A reminder layer that cannot keep the change: the task goes all the same.
  const QString folder = QDir(home_.path()).filePath("layer");
  ASSERT_TRUE(QDir().mkpath(folder));
  reminders().open(QDir(folder).filePath("reminders.json"));
  // Scheduled again, as the reminder layer has just been opened on another file.
  awaitTask(NotificationService::instance().showScheduledNotification(later, 8, "t", "n"));
  // The folder must be gone before a file can take its name. After that no path below it can be
  // written, so the layer fails to save the cancellation.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  QFile blocker(folder);  // the folder is now a file
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  cardOf(page, "Other")->deleteButton()->click();
  EXPECT_EQ(storedIds(), (QList<qint64>{7}));
  ASSERT_TRUE(runUntil([&] { return cardTexts(page).size() == 1; }));
  EXPECT_EQ(pendingIds(), QList<int>{8});  // kept: the file could not say otherwise
}

TEST_F(TaskCalendarTest, TheAddButtonStoresWhatTheFormReturnsAndDistinctIdsKeepTheirReminders) {
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  const QDateTime clock = taskNow();
  // Goes through the whole form once. The form's clock is set secondsLater past the common time,
  // so that two tasks can be saved at chosen distances from each other.
  const auto addTask = [&](const QString& name, const QString& time, int secondsLater) {
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    TaskFormView* form = nullptr;
    EXPECT_TRUE(
        runUntil([&] { return (form = qobject_cast<TaskFormView*>(navigator_->topPage())); }));
    if (!form) {
      return;
    }
    EXPECT_EQ(navigator_->currentRoute(), "/TaskFormView");
    form->controller()->clock = [clock, secondsLater] { return clock.addSecs(secondsLater); };
    laidOut(form);
    QTest::keyClicks(form->titleField()->lineEdit(), name);
    form->controller()->dateController.setText("2026-03-10");
    form->controller()->timeController.setText(time);
    QTest::mouseClick(form->reminderSwitch(), Qt::LeftButton);
    // Counted before saving, because a successful save is recognised by the box growing; if it
    // does not, the snackbars are printed as the reason.
    const qsizetype before = storedIds().size();
    pressBusy(form->saveButton());
    EXPECT_TRUE(runUntil([&] { return storedIds().size() > before; }))
        << taskSnackbars().join(" / ").toStdString();
    EXPECT_EQ(navigator_->topPage(), page);
  };
  // The form left by back: nothing is stored.
  QTest::mouseClick(page->addButton(), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return qobject_cast<TaskFormView*>(navigator_->topPage()); }));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == page; }));
  // Gives a write that should not happen the time to happen.
  runFor(100);
  EXPECT_TRUE(taskBox()->isEmpty());

  addTask("Morning call", "10:00 AM", 0);
  addTask("Noon call", "12:00 PM", 100);  // 100 s later: the same drawn id
  ASSERT_EQ(storedIds().size(), 2);
  // The second task must move to another id when the drawn one is taken. With a shared id,
  // deleting one task would cancel the reminder of the other.
  EXPECT_NE(storedIds()[0], storedIds()[1]);
  EXPECT_EQ(pendingIds(), (QList<int>{int(storedIds()[0]), int(storedIds()[1])}));
  EXPECT_EQ(cardTexts(page), (QStringList{"Morning call Time: 10:00", "Noon call Time: 12:00"}));

  // Noted before the deletion, after which this id moves from position 1 to 0.
  const int noon = static_cast<int>(storedIds()[1]);
  cardOf(page, "Morning call")->deleteButton()->click();
  ASSERT_TRUE(runUntil([] { return pendingIds().size() == 1; }));
  EXPECT_EQ(pendingIds(), QList<int>{noon});
  // At noon the remaining reminder shows, with the task's name and notes.
  advance(3 * 60);
  // The time of the morning call has passed too, so its reminder would be listed here had it not
  // been cancelled. Nothing follows the colon because the form's notes were left blank.
  EXPECT_EQ(shown_, QStringList{"Noon call: "});
}

TEST_F(TaskCalendarTest, AFormSavedAfterSignOutStoresNothingAndLeavesNoReminder) {
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  TaskFormView* form = filledForm(page, "Late call");
  ASSERT_NE(form, nullptr);

  // The session ends with the form filled in and still open, so the save below runs without a
  // signed-in user.
  Session::end();
  pressBusy(form->saveButton());
  // A fixed time, as there is no event to wait for when nothing is supposed to happen.
  runFor(200);
  EXPECT_TRUE(taskBox()->isEmpty());
  EXPECT_TRUE(pendingIds().isEmpty());
}

}  // namespace

namespace {

// A box the store cannot open (a record of a type this release does not
// know): the calendar opens empty and says so, and a new task is refused
// before its form opens rather than lost after it.
TEST_F(TaskCalendarTest, ATaskBoxThatCannotBeOpenedSaysSoAndRefusesNewTasks) {
  // Closed first, so that the page has to open the box from the file written below.
  closeBoxIfOpen(task_record::kBoxName);
  const QString folder = QDir(home_.path()).filePath("Documents");
  writeUnopenableBox(folder.toStdString(), task_record::kBoxName);
  const QString path = QDir(folder).filePath(QString::fromLatin1(task_record::kBoxName) + ".vesko");
  ASSERT_TRUE(QFile::exists(path));
  // Kept to compare at the end: neither opening the page nor the refused task may change the file.
  const QByteArray before = fileBytes(path);

  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(dialogShows("The saved tasks cannot be read.")) << dialogTexts().toStdString();
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->topPage() == page; }));
  EXPECT_TRUE(page->calendar()->itemWidgets().isEmpty());

  QTest::mouseClick(page->addButton(), Qt::LeftButton);
  // The result is not checked here; if no snackbar comes, the comparison of the texts below fails.
  runUntil([] { return OverlayHost::instance().hasSnackbar(); });
  EXPECT_EQ(navigator_->topPage(), page);
  EXPECT_EQ(taskSnackbars(), QStringList{"Failed: The task cannot be saved."});
  EXPECT_TRUE(pendingIds().isEmpty());
  EXPECT_EQ(fileBytes(path), before);
}

// The box spoilt between the form's opening and its save: the save is refused
// with its reason, the form keeps what was typed, and no reminder is kept.
TEST_F(TaskCalendarTest, ATaskTheBoxCannotTakeSaysSoAndLeavesNoReminder) {
  TasksPageView* page = openTasks();
  ASSERT_NE(page, nullptr);
  // The box is still in order when the form opens, so the check made before opening it passes and
  // the failure comes with the save.
  TaskFormView* form = filledForm(page, "Lost call");
  ASSERT_NE(form, nullptr);

  // Another record type under the box's name, as a newer release would leave it.
  closeBoxIfOpen(task_record::kBoxName);
  // The controller holds the box itself. Unless this is let go too, the save would use the box
  // already open and not meet the new file.
  page->controller()->_box.reset();
  const QString folder = QDir(home_.path()).filePath("Documents");
  // The good file is removed before the one that cannot be opened is written under the same name.
  vesko::Vesko().deleteBoxFromDisk(task_record::kBoxName);
  writeUnopenableBox(folder.toStdString(), task_record::kBoxName);

  pressBusy(form->saveButton());
  ASSERT_TRUE(runUntil([] { return OverlayHost::instance().hasSnackbar(); }));
  EXPECT_EQ(taskSnackbars(), QStringList{"Failed: The task cannot be saved."});
  // The form stays on top with its text, so that the user can try again without typing it anew.
  EXPECT_EQ(navigator_->topPage(), form);
  EXPECT_EQ(form->titleField()->lineEdit()->text(), "Lost call");
  // A reminder left here would announce a task that was never stored.
  EXPECT_TRUE(pendingIds().isEmpty());
}

}  // namespace
