// Local data belongs to its account, end to end: the real bundle against the
// sandbox. H.R. writes a note and a task with a reminder and signs out; the
// representative who signs in next on the same computer finds neither note
// nor task, and no file of H.R.'s stays in the Documents folder; once the
// representative has signed out, H.R. signs in again and finds both, the
// reminder armed again. Pictures of the representative's empty tasks and
// notes and of H.R.'s again in both themes go to build/screenshots/. H.R.'s
// reminder falls due while the representative is signed in and reminds no
// one; once H.R. is back it reminds at its start.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>

#include "e2e_session.h"

namespace {

const QString kNote = "Confidential: raise for Ali 12 percent.";

class AccountE2e : public BundleTest {
 protected:
  static bool openToDo(App& app) {
    if (!leadsTo(app, "tap ToDo", "/TaskAndNotesView")) {
      return false;
    }
    return askUntil([&] { return app.reply("taskcalendar", "taskcalendar") != "none"; }) &&
           app.settle();
  }
  static QString noteCards(App& app) {
    EXPECT_EQ(app.reply("tab Notes", "tab"), "Notes");
    return answerWhen([&] { return app.reply("notecards", "notecards"); },
                      [](const QString& cards) { return cards != "none"; });
  }
  static bool home(App& app) { return backUntil(app, "pback", "/home"); }
  static bool signOut(App& app) {
    app.send("click tab Settings");
    app.waitFor("clicked tab Settings");
    app.send("tap Log Out");
    if (!app.dialogShows("Are you sure to sign out")) {
      return false;
    }
    const qsizetype from = app.err().size();
    app.send("click dialogCancel");  // "Yes", the left button
    const bool out = app.waitFor("route /SignIn", from) >= 0;
    return app.settle() && out;
  }
  static bool signInAgain(App& app, const QString& email, const QString& password) {
    app.send("type email " + email);
    app.send("type password " + password);
    const qsizetype before = app.err().size();
    app.send("click signIn");
    const bool in = app.waitFor("route /home", before) >= 0;
    return app.settle() && in;
  }
  QString documents() const { return home_.path() + "/Documents"; }
};

TEST_F(AccountE2e, TheNextAccountSeesNoneOfTheFormerOnesNotesAndTasksUntilItSignsInAgain) {
  const QDateTime start = QDateTime::currentDateTime().addSecs(40 * 60);
  const QString card = "Salary review / Time: " + QLocale::c().toString(start.time(), "HH:mm");

  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "hr@kestalon.demo", "DemoHr-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(app->reply("taskclock 0", "taskclock"), "0");  // reminders are reported from here
  ASSERT_TRUE(openToDo(*app)) << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "click addTask", "/TaskFormView"));
  EXPECT_TRUE(app->settle());
  app->send("type taskTitle Salary review");
  app->send("type taskNotes Ali and Omar");
  qsizetype from = app->err().size();
  app->send("date taskDate " + QLocale::c().toString(start.date(), "yyyy-M-d"));
  app->waitFor("dated taskDate", from);
  EXPECT_TRUE(app->settle());
  from = app->err().size();
  app->send("tasktime taskTime " + QLocale::c().toString(start.time(), "h:mm AP"));
  app->waitFor("tasktimed taskTime", from);
  EXPECT_TRUE(app->settle());
  app->send("click taskReminder");
  ASSERT_TRUE(leadsTo(*app, "click saveTask", "/TaskAndNotesView"));
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(app->reply("taskday " + start.date().toString(Qt::ISODate), "taskday"),
            start.date().toString(Qt::ISODate));
  replyWith(*app, "taskitems", card);
  EXPECT_EQ(noteCards(*app), "");
  app->send("tap addNoteButton");
  EXPECT_TRUE(app->settle());  // "+" has unfolded
  app->send("tap addPlainNote");
  EXPECT_TRUE(
      askUntil([&] { return app->reply("noteeditor", "noteeditor").startsWith("note "); }));
  EXPECT_TRUE(app->settle());
  app->send("type noteTitle Raises");
  app->send("notetype noteContent " + kNote);
  app->send("back");
  EXPECT_TRUE(askUntil([&] { return app->reply("noteeditor", "noteeditor") == "none"; }));
  const QString raises = "Raises | " + kNote + " @none";
  EXPECT_EQ(answerOnce([&] { return app->reply("notecards", "notecards"); }, raises), raises);
  ASSERT_TRUE(home(*app));
  ASSERT_TRUE(signOut(*app)) << app->err().toStdString();
  // Nothing of H.R.'s stays where the next account's application keeps its files.
  EXPECT_FALSE(allFiles(documents()).contains("Confidential"));
  EXPECT_FALSE(allFiles(documents()).contains("Salary review"));

  ASSERT_TRUE(signInAgain(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  ASSERT_TRUE(openToDo(*app)) << app->err().toStdString();
  EXPECT_EQ(app->reply("taskday " + start.date().toString(Qt::ISODate), "taskday"),
            start.date().toString(Qt::ISODate));
  EXPECT_TRUE(app->settle());
  runFor(300);  // the day's tasks have loaded: none of H.R.'s shows
  EXPECT_EQ(app->reply("taskitems", "taskitems"), "");
  grabBoth(*app, "account_next_tasks");
  EXPECT_EQ(noteCards(*app), "");
  grabBoth(*app, "account_next_notes");
  // H.R.'s reminder falls due in the representative's session and reminds no one.
  EXPECT_EQ(app->reply("taskclock 60", "taskclock"), "60");
  // The clock has moved: a reminder due would have been reported.
  EXPECT_TRUE(app->staysSilent("taskreminder", 0, 500)) << app->err().toStdString();
  EXPECT_EQ(app->reply("taskclock -60", "taskclock"), "0");
  ASSERT_TRUE(home(*app));
  ASSERT_TRUE(signOut(*app)) << app->err().toStdString();

  ASSERT_TRUE(signInAgain(*app, "hr@kestalon.demo", "DemoHr-2026")) << app->err().toStdString();
  ASSERT_TRUE(openToDo(*app)) << app->err().toStdString();
  EXPECT_EQ(app->reply("taskday " + start.date().toString(Qt::ISODate), "taskday"),
            start.date().toString(Qt::ISODate));
  replyWith(*app, "taskitems", card);
  grabBoth(*app, "account_again_tasks");
  EXPECT_EQ(noteCards(*app), "Raises | " + kNote + " @none");
  grabBoth(*app, "account_again_notes");
  // Armed again with its account: it reminds at its start.
  EXPECT_FALSE(app->err().contains("taskreminder"));
  from = app->err().size();
  EXPECT_EQ(app->reply("taskclock 60", "taskclock"), "60");
  EXPECT_GE(app->waitFor("taskreminder", from), 0) << app->err().toStdString();
  EXPECT_TRUE(app->err().mid(from).contains("Salary review | Ali and Omar"));
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
