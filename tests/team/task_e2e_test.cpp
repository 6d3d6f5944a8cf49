// The personal tasks end to end: the real bundle against the sandbox under a
// private X server. The demo representative opens ToDo, finds the task
// calendar in the month view on today, adds a task a few minutes ahead with
// a reminder and a colour, finds its card in the four views and its details
// on a tap, deletes a second task, moves the reminder clock past both starts
// (only the first reminds), and finds the task again after a restart.
// Pictures of each view, the details and the form in both themes go to
// build/screenshots/.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "e2e_session.h"

namespace {

class TaskE2e : public BundleTest {
 protected:
  static bool openTasks(App& app) {
    const qsizetype from = app.err().size();
    app.send("tap ToDo");
    if (app.waitFor("route /TaskAndNotesView", from) < 0) {
      return false;
    }
    return askUntil([&] { return app.reply("taskcalendar", "taskcalendar") != "none"; });
  }
  // The cards in view once `text` is among them.
  static QString cardsWith(App& app, const QString& text) {
    return replyWith(app, "taskitems", text);
  }
  static void view(App& app, const QString& name, const QDate& day) {
    EXPECT_EQ(app.reply("taskview " + name, "taskview"), name);
    EXPECT_EQ(app.reply("taskday " + day.toString(Qt::ISODate), "taskday"),
              day.toString(Qt::ISODate));
    EXPECT_TRUE(app.settle());
  }
  // Fills the form and saves it; true once the calendar is back.
  static bool addTask(App& app,
                      const QString& title,
                      const QString& notes,
                      const QDateTime& start,
                      const char* colour) {
    if (!leadsTo(app, "click addTask", "/TaskFormView")) {
      return false;
    }
    EXPECT_TRUE(app.settle());
    app.send("type taskTitle " + title);
    app.send("type taskNotes " + notes);
    const qsizetype from = app.err().size();
    app.send("date taskDate " + QLocale::c().toString(start.date(), "yyyy-M-d"));
    app.waitFor("dated taskDate", from);
    EXPECT_TRUE(app.settle());
    const qsizetype timed = app.err().size();
    app.send("tasktime taskTime " + QLocale::c().toString(start.time(), "h:mm AP"));
    app.waitFor("tasktimed taskTime", timed);
    EXPECT_TRUE(app.settle());
    const qsizetype clicks = app.err().size();
    app.send("click taskReminder");
    app.send(QStringLiteral("click ") + colour);
    EXPECT_GE(app.waitFor("clicked taskReminder", clicks), 0);
    EXPECT_GE(app.waitFor(QStringLiteral("clicked ") + colour, clicks), 0);
    return leadsTo(app, "click saveTask", "/TaskAndNotesView");
  }
};

TEST_F(TaskE2e, ATaskRemindsAtItsStartAndLastsAcrossARestart) {
  const QDateTime start = QDateTime::currentDateTime().addSecs(5 * 60);
  const QDateTime second = QDateTime::currentDateTime().addSecs(8 * 60);
  const QDate day = start.date();
  const QString name = "Call Dr. Ali Hassan";
  const QString notes = "Bring the new samples";
  const QString card = name + " / Time: " + QLocale::c().toString(start.time(), "HH:mm");

  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openTasks(*app)) << app->err().toStdString();
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  EXPECT_TRUE(app->reply("taskcalendar", "taskcalendar").startsWith("month " + today))
      << app->err().toStdString();
  EXPECT_EQ(app->reply("taskitems", "taskitems"), "");

  // The form, in both themes, before anything is typed.
  ASSERT_TRUE(leadsTo(*app, "click addTask", "/TaskFormView"));
  grabBoth(*app, "task_form");
  grabDialogBoth(*app, "task_time_picker", "formtap taskTime", "Select time",
                 "click timePickerCancel");
  EXPECT_EQ(app->reply("text taskTime", "text taskTime"), "=");  // cancelled: still empty
  app->send("back");
  ASSERT_GE(app->waitFor("route /TaskAndNotesView"), 0);
  EXPECT_TRUE(app->settle());

  ASSERT_TRUE(addTask(*app, name, notes, start, "taskColor1")) << app->err().toStdString();
  view(*app, "month", day);
  cardsWith(*app, card);
  grabBoth(*app, "task_month");
  // A long press on a card opens nothing; a tap shows the details.
  const qsizetype held = app->err().size();
  app->send("taskhold " + name);
  ASSERT_GE(app->waitFor("taskheld " + name, held), 0);
  EXPECT_EQ(app->reply("dialog", "dialog"), "none");
  grabDialogBoth(*app, "task_dialog", "tasktap " + name, "Start Time: ", "click taskDetailsClose");
  EXPECT_TRUE(app->err().contains("Notes: " + notes));
  EXPECT_TRUE(
      app->err().contains("Start Time: " + QLocale::c().toString(start, "yyyy-MM-dd HH:mm:00")));

  for (const char* each : {"week", "schedule", "timeline"}) {
    view(*app, each, day);
    cardsWith(*app, card);
    grabBoth(*app, QStringLiteral("task_") + each);
  }

  // A second task, deleted before its start, reminds of nothing.
  view(*app, "month", second.date());
  ASSERT_TRUE(addTask(*app, "Short call", "Ask about the stock", second, "taskColor4"))
      << app->err().toStdString();
  view(*app, "week", second.date());
  cardsWith(*app, "Short call");
  app->send("taskdelete Short call");
  ASSERT_GE(app->waitFor("taskdeleted Short call"), 0);
  EXPECT_FALSE(answerWhen([&] { return app->reply("taskitems", "taskitems"); },
                          [](const QString& items) { return !items.contains("Short call"); })
                   .contains("Short call"));

  const qsizetype before = app->err().size();
  app->send("taskclock 10");
  ASSERT_GE(app->waitFor("taskclock 10", before), 0);
  const QString after = app->err().mid(before);
  EXPECT_TRUE(after.contains(
      QRegularExpression("taskreminder \\d+ " + QRegularExpression::escape(name + " | " + notes))))
      << after.toStdString();
  EXPECT_FALSE(after.contains("Short call")) << after.toStdString();
  // Without a desktop notification service the banner stays until it is closed.
  grabBoth(*app, "task_reminder");
  EXPECT_EQ(app->reply("click reminderClose", "clicked"), "reminderClose");

  // After a return from the notes tab and in the dark theme.
  EXPECT_EQ(app->reply("tab Notes", "tab"), "Notes");
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(app->reply("tab Tasks", "tab"), "Tasks");
  EXPECT_TRUE(app->settle());
  view(*app, "week", day);
  cardsWith(*app, card);
  grabBoth(*app, "task_week_return");
  EXPECT_EQ(app->quit(), 0);

  // The tasks belong to the device: they are there at the next start.
  app = startApp();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openTasks(*app)) << app->err().toStdString();
  view(*app, "month", day);
  const QString cards = cardsWith(*app, card);
  EXPECT_FALSE(cards.contains("Short call"));
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
