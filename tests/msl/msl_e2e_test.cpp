// The MSL work end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of
// the dashboard, both grids, both forms and the summary in both themes.
#include <QSet>

#include "e2e_session.h"

namespace {

// Drives the running application with text commands and judges it by the replies, for three
// accounts that may do different things on the MSL screens. Each test signs in its own app, goes
// from the dashboard to the activities and then the assessments, and ends by checking that the app
// quits with 0. The helpers take the one-line grid replies apart. In the first test the steps
// build on each other: the activity it adds is the one it edits, and the assessments read early
// are the baseline for the count after saving.
class MslE2e : public BundleTest {
 protected:
  // The names of a grid report's rows ("grid 3 rows: a | b | c | <summary>").
  static QStringList cells(const QString& grid) {
    // Cuts at the first ": " only, so colons inside the summary stay: "2 rows: a | b | Total: 2"
    // gives a, b and "Total: 2".
    QStringList parts = grid.section(": ", 1).split(" | ");
    // With no rows the summary is the sole part, so the list comes back empty and last() must not
    // be called on it.
    parts.removeLast();  // the summary line
    return parts;
  }
  // Folds equal cells into one, so a match with a one-element set proves that every row has that
  // value; an empty grid fails it.
  static QSet<QString> distinct(const QStringList& texts) {
    return QSet<QString>(texts.cbegin(), texts.cend());
  }
  // Takes the first word of the reply, so "6 rows: ..." gives 6, and a reply that does not start
  // with a number gives 0.
  static int rowCount(const QString& grid) { return grid.section(' ', 0, 0).toInt(); }
};

TEST_F(MslE2e, MslAddsAndEditsActivitiesAndAssessesARepresentative) {
  auto app = signIn("msl@kestalon.demo", "DemoMsl-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  grabBoth(*app, "msl_dashboard");

  // The seeded activities: four of the MSL's, two of the MSL Junior's.
  ASSERT_TRUE(leadsTo(*app, "tap Activity", "/ActivityDetailsView")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  const QString seeded = app->reply("grid name", "grid ");
  EXPECT_EQ(rowCount(seeded), 6) << seeded.toStdString();
  EXPECT_TRUE(seeded.endsWith("Total Activity: 6, RTD: 3,  Event: 3")) << seeded.toStdString();
  grabBoth(*app, "msl_activity_grid");

  // A new RTD activity.
  ASSERT_TRUE(leadsTo(*app, "click addActivity", "/ActivityFormView"));
  EXPECT_EQ(app->reply("date activityDate 2026-5-10", "dated "), "activityDate");
  EXPECT_EQ(app->reply("formchoose activityType RTD", "chose in "), "activityType");
  app->send("type activityName Sandbox round table");
  EXPECT_EQ(app->reply("formchoose activityGovernorate النجف", "chose in "), "activityGovernorate");
  app->send("type activityLocation Al-Sadr Medical City");
  EXPECT_EQ(app->reply("text activityName", "text activityName "), "= Sandbox round table");
  grabBoth(*app, "msl_activity_form");
  ASSERT_TRUE(leadsTo(*app, "click sendActivity", "/ActivityDetailsView"));
  EXPECT_TRUE(app->dialogShows("I appreciate all you're doing to make the activity a success."));
  dismiss(*app, "I appreciate all you're doing to make the activity a success.");
  ASSERT_TRUE(loaded(*app));
  const auto names = [&] { return app->reply("grid name", "grid "); };
  // The list may still be reloading, so the question is repeated until the added row makes 6 into
  // 7.
  QString grid = answerWhen(names, [](const QString& shown) { return rowCount(shown) == 7; });
  EXPECT_EQ(cells(grid).last(), "Sandbox round table") << grid.toStdString();
  EXPECT_TRUE(grid.endsWith("Total Activity: 7, RTD: 4,  Event: 3")) << grid.toStdString();
  grabBoth(*app, "msl_activity_grid_after_add");

  // Its own row opens the menu; a row of the MSL Junior opens none.
  EXPECT_EQ(app->reply("gridtap 6 name", "menu "), "Edit | Delete");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Edit", "/ActivityFormView"));
  EXPECT_EQ(app->reply("text activityType", "text activityType "), "= RTD");
  app->send("type activityName Sandbox round table, second day");
  ASSERT_TRUE(leadsTo(*app, "click sendActivity", "/ActivityDetailsView"));
  EXPECT_TRUE(app->dialogShows("The activity has been updated"));
  dismiss(*app, "The activity has been updated");
  ASSERT_TRUE(loaded(*app));
  // An edit leaves the count at 7, so the wait looks for the new name instead.
  grid = answerWhen(names, [](const QString& shown) { return shown.contains("second day"); });
  EXPECT_EQ(cells(grid).last(), "Sandbox round table, second day") << grid.toStdString();
  // The junior's own test gets the menu on this same row, so it is the account that makes the
  // difference.
  EXPECT_EQ(app->reply("gridtap 4 name", "menu "), "none");

  // The assessments of the latest quartile, then an older one.
  ASSERT_TRUE(leadsTo(*app, "back", "/MSLDashboard"));
  ASSERT_TRUE(leadsTo(*app, "tap Assessment", "/AssessmentDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("text quartileChoice", "text quartileChoice "), "= Q1, 2026");
  // Kept for the end of the test, where the saved assessment must add one row to it.
  const QString latest = app->reply("grid quartile", "grid ");
  EXPECT_EQ(distinct(cells(latest)), QSet<QString>({"Q1, 2026"})) << latest.toStdString();
  grabBoth(*app, "msl_assessment_grid");
  EXPECT_EQ(app->reply("gridpick quartileChoice Q4, 2025", "picked "), "Q4, 2025");
  ASSERT_TRUE(loaded(*app));
  // Waits for the chosen quartile's text, since the grid could still show the Q1 rows.
  const QString older = answerWhen([&] { return app->reply("grid quartile", "grid "); },
                                   [](const QString& shown) { return shown.contains("Q4, 2025"); });
  EXPECT_EQ(distinct(cells(older)), QSet<QString>({"Q4, 2025"})) << older.toStdString();

  // An assessment of the demo representative in the latest quartile.
  ASSERT_TRUE(leadsTo(*app, "click addAssessment", "/AssessmentFormView"));
  EXPECT_EQ(app->reply("gridpick medRep رنا سامي حداد", "picked "), "رنا سامي حداد");
  EXPECT_EQ(app->reply("formchoose quarter Q1", "chose in "), "quarter");
  EXPECT_EQ(app->reply("formchoose year 2026", "chose in "), "year");
  // 2 + 2 + 1 + 1 + 2 + 2 is 10, the total that the summary must show.
  const char* scores[] = {"2", "2", "1", "1", "2", "2"};
  for (int i = 0; i < 6; ++i) {
    app->send(QStringLiteral("type a%1 %2").arg(i + 1).arg(scores[i]));
  }
  EXPECT_EQ(app->reply("text a6", "text a6 "), "= 2");
  grabBoth(*app, "msl_assessment_form");
  // The summary's title runs over three lines; the driver reports the first.
  grabDialogBoth(*app, "msl_assessment_summary", "click sendAssessment", "Summary",
                 "click dialogCancel");
  EXPECT_TRUE(app->err().contains("dialog Summary\nName: رنا سامي حداد\nTotal score 10 Points"))
      << app->err().toStdString();
  // The pictures ended with the cancel button, which left the form open, so it is sent again, this
  // time to be confirmed.
  app->send("click sendAssessment");
  ASSERT_TRUE(app->dialogShows("Summary"));
  ASSERT_TRUE(leadsTo(*app, "click dialogOk", "/AssessmentDetailsView"));
  EXPECT_TRUE(app->dialogShows("The assessment for رنا سامي حداد has been completed."));
  dismiss(*app, "The assessment for رنا سامي حداد has been completed.");
  ASSERT_TRUE(loaded(*app));
  // The older quartile was chosen before the form was opened; after saving, the grid must be back
  // on the latest.
  EXPECT_EQ(app->reply("text quartileChoice", "text quartileChoice "), "= Q1, 2026");
  const QString saved =
      answerWhen([&] { return app->reply("grid name", "grid "); },
                 [&](const QString& shown) { return rowCount(shown) == rowCount(latest) + 1; });
  EXPECT_EQ(rowCount(saved), rowCount(latest) + 1) << saved.toStdString();
  // The representative may have rows in this quartile already, so the count is compared with the
  // earlier one and not with 1.
  EXPECT_EQ(cells(saved).count("رنا سامي حداد"), cells(latest).count("رنا سامي حداد") + 1)
      << saved.toStdString();
  grabBoth(*app, "msl_assessment_grid_after_add");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(MslE2e, LeaderSeesBothGridsWithoutChanges) {
  auto app = signIn("leader@kestalon.demo", "DemoLead-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Dashboard:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Activity", "/ActivityDetailsView"));
  ASSERT_TRUE(loaded(*app));
  // Six again: this test needs the seeded activities without the row that the MSL's test adds.
  EXPECT_EQ(rowCount(app->reply("grid name", "grid ")), 6);
  EXPECT_EQ(app->reply("visible addActivity", "visible addActivity "), "no");
  EXPECT_EQ(app->reply("gridtap 0 name", "menu "), "none");
  ASSERT_TRUE(leadsTo(*app, "back", "/MSLDashboard"));
  ASSERT_TRUE(leadsTo(*app, "tap Assessment", "/AssessmentDetailsView"));
  ASSERT_TRUE(loaded(*app));
  // Without a row, the tap below would open no menu in any case and prove nothing.
  EXPECT_GT(rowCount(app->reply("grid name", "grid ")), 0);
  EXPECT_EQ(app->reply("visible addAssessment", "visible addAssessment "), "no");
  EXPECT_EQ(app->reply("gridtap 0 name", "menu "), "none");
  ASSERT_TRUE(leadsTo(*app, "back", "/MSLDashboard"));
  EXPECT_TRUE(leadsTo(*app, "pback", "/home"));
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(MslE2e, MslJuniorAddsActivitiesButNoAssessments) {
  auto app = signIn("junior@kestalon.demo", "DemoJunior-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:MSL Dashboard", "/MSLDashboard"))
      << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "tap Activity", "/ActivityDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("visible addActivity", "visible addActivity "), "yes");
  EXPECT_EQ(app->reply("gridtap 4 name", "menu "), "Edit | Delete");  // an own row
  app->reply("dismiss", "dismissed");
  ASSERT_TRUE(leadsTo(*app, "back", "/MSLDashboard"));
  ASSERT_TRUE(leadsTo(*app, "tap Assessment", "/AssessmentDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(app->reply("visible addAssessment", "visible addAssessment "), "no");
  EXPECT_EQ(app->reply("gridtap 0 name", "menu "), "none");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
