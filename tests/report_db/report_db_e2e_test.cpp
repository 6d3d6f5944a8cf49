// The report database end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of the
// grid, its menu, the names and the zones in both themes.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>

#include "e2e_session.h"

namespace {

// Each test signs in with one role and walks its way through the report database. Commands go to
// the running bundle as text lines, and its replies are read back from its error output.
class ReportDbE2e : public BundleTest {
 protected:
  // The bundle against the sandbox, signed in; `lang` is the system's language.
  std::unique_ptr<DrivenBundle> signIn(const QString& email,
                                       const QString& password,
                                       const QString& lang = QStringLiteral("C.UTF-8")) {
    // The bundle's API and clock both point to the sandbox. LC_ALL is removed because it outranks
    // LANG and would hide the language asked for.
    QProcessEnvironment env = bundleEnvironment(xvfb_, home_.path(), false);
    env.insert("KESTALON_API_BASE", sandbox_.api());
    env.insert("KESTALON_TIME_SERVER", sandbox_.sntp());
    env.insert("LANG", lang);
    env.remove("LC_ALL");
    auto app = std::make_unique<DrivenBundle>(env);
    EXPECT_GE(app->waitFor("route /SignIn"), 0) << app->err().toStdString();
    app->send("type email " + email);
    app->send("type password " + password);
    app->send("click signIn");
    EXPECT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    return app;
  }

  // Sends `command` and gives the rest of the line its report starts with `reply`.
  static QString ask(DrivenBundle& app, const QString& command, const QString& reply) {
    // The output so far is measured before sending, so an older line with the same prefix cannot
    // pass for the answer.
    const qsizetype from = app.err().size();
    app.send(command);
    const qsizetype end = app.waitFor(reply, from);
    // A negative position means the reply never came, and the placeholder then fails an equality
    // check with a readable text. Otherwise the line "menu Analysis" asked for with "menu " gives
    // "Analysis".
    return end < 0 ? QStringLiteral("<no reply>") : app.err().mid(end).section('\n', 0, 0);
  }

  // The C locale gives English month names. addMonths() holds the day within the target month, so
  // one month back from 31 March 2024 is still "Feb, 2024".
  static QString month(int back) {
    return QLocale::c().toString(QDate::currentDate().addMonths(-back), "MMM, yyyy");
  }
};

// Walks a representative through the grid under an Arabic system language: late colours, the row
// menu in both themes, deleting the first report, then switching to last month.
TEST_F(ReportDbE2e, RepresentativeBrowsesMonthsAndDeletesAnOwnReport) {
  // Months travel in English whatever the system's language.
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026", "ar_IQ.UTF-8");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:Database", "/DatabaseDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const QString rows = ask(*app, "grid report id", "grid ");
  EXPECT_FALSE(rows.startsWith("0 rows")) << rows.toStdString();
  // The sandbox enters one report in six late; the others are black in the light theme.
  const QString colours = ask(*app, "colours timestamp", "colours ");
  EXPECT_TRUE(colours.contains("#fff44336")) << colours.toStdString();
  EXPECT_TRUE(colours.contains("#ff000000")) << colours.toStdString();
  grabBoth(*app, "report_grid");

  // The menu is opened in each theme: one open while the theme changes keeps its colours.
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  EXPECT_TRUE(app->settle());
  EXPECT_TRUE(app->grab("report_grid_menu_light.png"));
  // The menu has to be closed before the theme changes, so that the next one opens in the new
  // colours.
  ask(*app, "dismiss", "dismissed");
  app->send("theme dark");
  app->waitFor("theme dark");
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  EXPECT_TRUE(app->settle());
  EXPECT_TRUE(app->grab("report_grid_menu_dark.png"));
  ask(*app, "dismiss", "dismissed");
  app->send("theme light");
  app->waitFor("theme light");
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  EXPECT_EQ(ask(*app, "menuchoose Delete", "chose "), "Delete");
  ASSERT_TRUE(app->dialogShows("Are sure to delete")) << app->err().toStdString();
  // Reads the first row's id while the question is still open, before the row goes. The values
  // follow the first ": " and are parted by " | ", so "41 | 40" gives "41".
  const QString firstId =
      ask(*app, "grid report id", "grid ").section(": ", 1).section(" | ", 0, 0);
  // This is the click that goes on to delete: the message awaited next reports the deletion.
  app->send("click dialogCancel");
  EXPECT_TRUE(app->dialogShows("The selection has been deleted")) << app->err().toStdString();
  dismiss(*app, "The selection has been deleted");
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const auto ids = [](const QString& grid) { return grid.section(": ", 1).split(" | "); };
  // The grid may still show the old rows after the message, so it is asked again until the id is
  // gone. The expectation below then judges the last answer.
  const QString after = answerWhen([&] { return ask(*app, "grid report id", "grid "); },
                                   [&](const QString& grid) { return !ids(grid).contains(firstId); });
  EXPECT_FALSE(ids(after).contains(firstId)) << after.toStdString();

  EXPECT_EQ(ask(*app, "gridpick monthChoice " + month(1), "picked "), month(1));
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  // A year and month such as "2024-02", the start of each time in that month, compared with the
  // first row's time.
  const QString firstDay = QDate::currentDate().addMonths(-1).toString("yyyy-MM");
  const QString earlier =
      answerWhen([&] { return ask(*app, "grid time", "grid "); },
                 [&](const QString& grid) { return grid.section(": ", 1).startsWith(firstDay); });
  EXPECT_TRUE(earlier.section(": ", 1).startsWith(firstDay)) << earlier.toStdString();
  EXPECT_EQ(app->quit(), 0);
}

// A leader starts at the list of names, which spans two zones here. In a colleague's grid the menu
// lacks Edit and Delete, which the representative has on an own report.
TEST_F(ReportDbE2e, LeaderOpensAColleaguesGridThatOffersAnalysisAlone) {
  auto app = signIn("leader@kestalon.demo", "DemoLead-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:Database", "/DatabaseByNameView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("رنا سامي حداد")) << names.toStdString();  // البصرة
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();   // النجف
  grabBoth(*app, "report_names");
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/DatabaseDetailsView"));
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Analysis");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Analysis", "/DrAnalysisView")) << app->err().toStdString();
  EXPECT_EQ(app->quit(), 0);
}

// A manager starts one level higher, at the zones, and goes down to names and then to a grid.
TEST_F(ReportDbE2e, ManagerGoesThroughZonesAndBackHome) {
  auto app = signIn("manager@kestalon.demo", "DemoMgr-2026");
  ASSERT_TRUE(leadsTo(*app, "click tile:Services:Database", "/DatabaseByZoneView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const QString zones = ask(*app, "rows", "rows ");
  EXPECT_TRUE(zones.contains("البصرة")) << zones.toStdString();
  EXPECT_TRUE(zones.contains("النجف")) << zones.toStdString();
  grabBoth(*app, "report_zones");
  ASSERT_TRUE(leadsTo(*app, "listtap النجف", "/DatabaseByNameView"));
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();
  // This representative belongs to the other zone, so the name's absence shows that the list was
  // narrowed to the zone tapped.
  EXPECT_FALSE(names.contains("رنا سامي حداد")) << names.toStdString();
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/DatabaseDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  // Each step back must reach the screen it was opened from, in reverse order, and end at home.
  ASSERT_TRUE(leadsTo(*app, "pback", "/DatabaseByNameView")) << app->err().toStdString();
  ASSERT_TRUE(leadsTo(*app, "pback", "/DatabaseByZoneView")) << app->err().toStdString();
  EXPECT_TRUE(leadsTo(*app, "pback", "/home")) << app->err().toStdString();
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
