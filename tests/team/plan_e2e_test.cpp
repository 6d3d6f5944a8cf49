// The plan calendars end to end: the real bundle against the sandbox under a
// private X server. The demo representative opens Plan from the home tile,
// sees the tutorial once, is refused a Friday, adds a plan and changes its
// note, finds it in the agenda and the schedule and again after a restart;
// the demo leader sees it in the team plan with the representative's zone.
// Pictures of each screen in both themes go to build/screenshots/.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "e2e_session.h"

namespace {

QString isoDay(QDate day) {
  return day.toString(Qt::ISODate);
}

// A day of this month, moved off the Friday as the sandbox's seeds are.
QDate dayOfThisMonth(int day) {
  const QDate today = QDate::currentDate();
  QDate date(today.year(), today.month(), std::min(day, today.daysInMonth()));
  return date.dayOfWeek() == Qt::Friday ? date.addDays(1) : date;
}

QDate firstFriday() {
  QDate day(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  while (day.dayOfWeek() != Qt::Friday) {
    day = day.addDays(1);
  }
  return day;
}

class PlanE2e : public BundleTest {
 protected:
  // Opens Plan from the home tile and waits until the calendar has loaded.
  static bool openPlan(App& app) {
    const qsizetype from = app.err().size();
    app.send("tap Plan");
    return app.waitFor("route /PlanStartView2", from) >= 0 && calendarShown(app);
  }
  static bool calendarShown(App& app) {
    return askUntil([&] { return app.reply("planitems", "planitems") != "none"; });
  }
  // The cards in view once `text` is among them.
  static QString cardsWith(App& app, const QString& text) {
    return replyWith(app, "planitems", text);
  }
  static bool snackShows(App& app, const QString& text) { return app.reportShows("snack", text); }
  static void press(App& app, QDate day) {
    const qsizetype from = app.err().size();
    app.send("planpress " + isoDay(day));
    app.waitFor("planpressed " + isoDay(day), from);
  }
  static void selectDay(App& app, QDate day) {
    EXPECT_EQ(app.reply("planday " + isoDay(day), "planday"), isoDay(day));
    EXPECT_TRUE(app.settle());
  }
  // Closes the snackbar on top with the back operation.
  static void closeSnack(App& app) {
    app.send("back");
    EXPECT_TRUE(app.reportShows("snack", "none"));
  }
  static void typeNote(App& app, const QString& note) {
    const qsizetype from = app.err().size();
    app.send("type planNoteEdit " + note);
    EXPECT_GE(app.waitFor("typed into planNoteEdit", from), 0);
  }
};

TEST_F(PlanE2e, ARepresentativesPlanLastsAndItsLeaderSeesIt) {
  const QDate seeded = dayOfThisMonth(13);
  const QDate friday = firstFriday();
  const QDate day = dayOfThisMonth(27);
  const QString note = "Visit the Al-Ashar clinic";
  const QString changed = "Visit the Al-Ashar clinic at ten";

  auto app = startApp();
  ASSERT_TRUE(signIn(*app, "rep@kestalon.demo", "DemoRep-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openPlan(*app)) << app->err().toStdString();
  ASSERT_TRUE(app->dialogShows("Welcome to New Plan!"));
  EXPECT_TRUE(app->settle());
  runFor(700);  // for the picture only: the dialog's header has drawn itself in
  EXPECT_TRUE(app->grab("plan_tutorial_light.png"));
  app->send("click planTutorialOk");
  EXPECT_TRUE(app->dialogGone("Welcome to New Plan!"));

  selectDay(*app, seeded);
  cardsWith(*app, "Follow up the pre-bounce of Al-Shifa drug store / " + isoDay(seeded));
  grabBoth(*app, "plan_month");

  press(*app, friday);
  EXPECT_TRUE(snackShows(*app, "Off Day | Friday is an off day. No plans can be added."));
  EXPECT_EQ(app->reply("dialog", "dialog"), "none");
  closeSnack(*app);

  grabDialogBoth(*app, "plan_add", "planpress " + isoDay(day), "Add Plan", "back");
  press(*app, day);
  ASSERT_TRUE(app->dialogShows("Add Plan"));
  typeNote(*app, note);
  app->send("click addPlan");
  EXPECT_TRUE(snackShows(*app, "Success | Plan Inserted Successfully"));
  app->send("back");
  selectDay(*app, day);
  cardsWith(*app, note + " / " + isoDay(day));

  EXPECT_EQ(app->reply("planview schedule", "planview"), "schedule");
  selectDay(*app, day);
  cardsWith(*app, note);
  grabBoth(*app, "plan_schedule");
  EXPECT_EQ(app->reply("planview month", "planview"), "month");

  selectDay(*app, day);
  cardsWith(*app, note);
  app->send("planedit " + note);
  ASSERT_TRUE(app->dialogShows("Edit Plan"));
  typeNote(*app, changed);
  app->send("click savePlan");
  EXPECT_TRUE(snackShows(*app, "Success | Plan Updated Successfully"));
  app->send("back");
  cardsWith(*app, changed);
  // The closed dialog's button, named alike, has gone.
  EXPECT_TRUE(app->dialogGone("Edit Plan"));
  EXPECT_TRUE(app->settle());
  app->send("planedit " + changed);
  ASSERT_TRUE(app->dialogShows("Edit Plan"));
  EXPECT_TRUE(app->settle());
  app->send("click savePlan");
  EXPECT_TRUE(snackShows(*app, "No Changes | No changes detected in the plan."));
  closeSnack(*app);
  EXPECT_TRUE(app->dialogShows("Edit Plan"));
  app->send("back");
  EXPECT_EQ(app->quit(), 0);

  // The box is gone at the start; the plans come back from the backend and
  // the tutorial does not.
  app = startApp();
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openPlan(*app)) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  runFor(500);  // the plan has loaded and its screen stands: no tutorial comes
  EXPECT_EQ(app->reply("dialog", "dialog"), "none");
  selectDay(*app, day);
  cardsWith(*app, changed + " / " + isoDay(day));
  EXPECT_EQ(app->quit(), 0);

  QTemporaryDir leaderHome;
  app = startApp(leaderHome.path());
  ASSERT_TRUE(signIn(*app, "leader@kestalon.demo", "DemoLead-2026")) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  ASSERT_TRUE(openPlan(*app)) << app->err().toStdString();
  ASSERT_TRUE(app->dialogShows("Welcome to New Plan!"));
  app->send("click planTutorialOk");
  EXPECT_TRUE(app->dialogGone("Welcome to New Plan!"));
  // The leader has no plans of her own.
  EXPECT_TRUE(snackShows(*app, "No Data | No plans found yet."));
  closeSnack(*app);
  EXPECT_EQ(app->reply("tab Team Plan", "tab"), "Team Plan");
  ASSERT_TRUE(calendarShown(*app));
  selectDay(*app, day);
  cardsWith(*app, "البصرة / رنا سامي حداد / " + changed);
  grabBoth(*app, "plan_team");
  grabDialogBoth(*app, "plan_team_dialog", "plantap رنا سامي حداد",
                 isoDay(day) + " | رنا سامي حداد", "back");
  // The three lines: the name, the zone and the note.
  EXPECT_TRUE(app->err().contains("رنا سامي حداد\nالبصرة\n" + changed));

  // After a return to the own plans and back, and in the other theme.
  EXPECT_EQ(app->reply("tab My Plan", "tab"), "My Plan");
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(app->reply("tab Team Plan", "tab"), "Team Plan");
  EXPECT_TRUE(app->settle());
  selectDay(*app, day);
  cardsWith(*app, "رنا سامي حداد / " + changed);
  grabBoth(*app, "plan_team_return");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
