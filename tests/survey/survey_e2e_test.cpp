// The doctor directory end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of the
// zones, regions, region tiles, the table, the searches and no results in both
// themes. The home shell's tile and search field are not built yet: the
// screens are reached by their routes, as those would open them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "driven_bundle.h"
#include "wait.h"

namespace {

class SurveyE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.ok()) {
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(sandbox_.ok()) << "the sandbox did not start";
  }

  std::unique_ptr<DrivenBundle> signIn(const QString& email, const QString& password) {
    QProcessEnvironment env = bundleEnvironment(xvfb_, home_.path(), false);
    env.insert("KESTALON_API_BASE", sandbox_.api());
    env.insert("KESTALON_TIME_SERVER", sandbox_.sntp());
    auto app = std::make_unique<DrivenBundle>(env);
    EXPECT_GE(app->waitFor("route /SignIn"), 0) << app->err().toStdString();
    app->send("type email " + email);
    app->send("type password " + password);
    app->send("click signIn");
    EXPECT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
    runFor(600);
    return app;
  }

  // Sends `command` and gives the rest of the line its report starts with `reply`.
  static QString ask(DrivenBundle& app, const QString& command, const QString& reply) {
    const qsizetype from = app.err().size();
    app.send(command);
    const qsizetype end = app.waitFor(reply, from);
    return end < 0 ? QStringLiteral("<no reply>") : app.err().mid(end).section('\n', 0, 0);
  }

  static bool leadsTo(DrivenBundle& app, const QString& command, const QString& route) {
    const qsizetype from = app.err().size();
    app.send(command);
    return app.waitFor("route " + route, from) >= 0;
  }

  // Waits until the status view on top has loaded.
  static bool loaded(DrivenBundle& app) {
    for (int i = 0; i < 100; ++i) {
      if (ask(app, "status", "status ").trimmed() == "StatusRequest.success") {
        return true;
      }
      runFor(100);
    }
    return false;
  }

  // Waits until the grid on top holds rows (or the summary says "0 doctors")
  // and gives its report "grid N rows: names | summary".
  static QString gridOf(DrivenBundle& app) {
    QString rows;
    for (int i = 0; i < 100; ++i) {
      rows = ask(app, "grid name", "grid ");
      if (!rows.startsWith("none") && (!rows.startsWith("0 rows") || rows.contains("0 doctors"))) {
        break;
      }
      runFor(100);
    }
    return rows;
  }
  static QStringList namesIn(const QString& grid) {
    QStringList names = grid.section(": ", 1).split(" | ");
    return names;
  }

  static void grabBoth(DrivenBundle& app, const QString& name) {
    runFor(700);  // the route's transition has ended
    EXPECT_TRUE(app.grab(name + "_light.png")) << name.toStdString();
    app.send("theme dark");
    app.waitFor("theme dark");
    runFor(400);
    EXPECT_TRUE(app.grab(name + "_dark.png")) << name.toStdString();
    app.send("theme light");
    app.waitFor("theme light");
    runFor(200);
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  SandboxBackend sandbox_{data_.path()};
};

TEST_F(SurveyE2e, ManagerGoesFromZonesToARegionsTable) {
  auto app = signIn("manager@kestalon.demo", "DemoMgr-2026");
  ASSERT_TRUE(leadsTo(*app, "open /survey", "/survey")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  const QString zones = ask(*app, "rows", "rows ");
  EXPECT_TRUE(zones.contains("البصرة")) << zones.toStdString();
  EXPECT_TRUE(zones.contains("بغداد /الكرخ")) << zones.toStdString();
  grabBoth(*app, "survey_zones");

  ASSERT_TRUE(leadsTo(*app, "listtap البصرة", "/surveybyregion"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_TRUE(ask(*app, "rows", "rows ").contains("Abu Al-Khasib"));
  app->send("type regionSearch ASH");
  runFor(300);
  EXPECT_EQ(ask(*app, "rows", "rows "), "Al-Ashar");
  grabBoth(*app, "survey_regions");

  ASSERT_TRUE(leadsTo(*app, "listtap Al-Ashar", "/table"));
  const QString table = gridOf(*app);
  EXPECT_GE(namesIn(table).size(), 20) << table.toStdString();
  grabBoth(*app, "survey_table");
  const QString scrolled = ask(*app, "scrollright", "scrolled ");
  EXPECT_FALSE(scrolled.startsWith("0 of")) << scrolled.toStdString();
  EXPECT_TRUE(scrolled.endsWith("frozen Dr Name")) << scrolled.toStdString();
  grabBoth(*app, "survey_table_right");

  EXPECT_EQ(ask(*app, "sort Dr Name", "sorted "), "Dr Name");
  QStringList sorted = namesIn(gridOf(*app));
  sorted.removeLast();  // the table has no summary: an empty text
  QStringList ascending = sorted;
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(sorted, ascending);
  // Another zone than the manager's own: Analysis alone.
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Analysis");
  ASSERT_TRUE(leadsTo(*app, "menuchoose Analysis", "/DrAnalysisView"));
  ASSERT_TRUE(leadsTo(*app, "back", "/table"));
  ASSERT_TRUE(leadsTo(*app, "back", "/surveybyregion"));
  ASSERT_TRUE(leadsTo(*app, "back", "/survey"));
  EXPECT_TRUE(leadsTo(*app, "click appBarLeading", "/home")) << app->err().toStdString();
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, RepresentativeDeletesADoctorOfAnOwnRegion) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /SurveyRegionAdminView", "/SurveyRegionAdminView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  const QString tiles = ask(*app, "regiontiles", "tiles ");
  EXPECT_TRUE(tiles.contains("Al-Ashar")) << tiles.toStdString();
  EXPECT_FALSE(tiles.contains("Al-Kufa")) << "another zone's region: " << tiles.toStdString();
  grabBoth(*app, "survey_region_tiles");

  ASSERT_TRUE(leadsTo(*app, "regiontap Al-Ashar", "/table"));
  const QStringList before = namesIn(gridOf(*app));
  ASSERT_GE(before.size(), 2);
  ask(*app, "waiting", "waiting ");  // from here on
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  grabBoth(*app, "survey_table_menu");
  EXPECT_EQ(ask(*app, "menuchoose Delete", "chose "), "Delete");
  ASSERT_TRUE(app->dialogShows("Are you sure to delete " + before[0] + " from survey?"))
      << app->err().toStdString();
  app->send("click dialogCancel");
  EXPECT_TRUE(app->dialogShows("The selection has been deleted")) << app->err().toStdString();
  runFor(500);
  app->send("back");
  runFor(300);
  const QStringList after = namesIn(gridOf(*app));
  EXPECT_EQ(after.size(), before.size() - 1);
  EXPECT_FALSE(after.contains(before[0])) << before[0].toStdString();
  EXPECT_EQ(ask(*app, "waiting", "waiting "), "seen") << "during the delete and the reload";

  ASSERT_TRUE(leadsTo(*app, "pback", "/SurveyRegionAdminView"));
  EXPECT_TRUE(leadsTo(*app, "pback", "/home"));
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(SurveyE2e, QuickAndAdvancedSearchesWithRefusedAndEmptyAnswers) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "quicksearch shifa", "/QuickSearchResponseView"));
  const QString quick = gridOf(*app);
  EXPECT_TRUE(quick.contains("Dr. Ali Hassan")) << quick.toStdString();
  EXPECT_TRUE(
      quick.endsWith(QStringLiteral("Search results: %1 doctors").arg(namesIn(quick).size() - 1)))
      << quick.toStdString();
  grabBoth(*app, "survey_quick_results");

  ASSERT_TRUE(leadsTo(*app, "open /AdvanceSearchView", "/AdvanceSearchView"));
  EXPECT_EQ(ask(*app, "gridpick searchZone البصرة", "picked "), "البصرة");
  app->send("type searchName Ali");
  runFor(300);
  grabBoth(*app, "survey_advanced_form");
  ASSERT_TRUE(leadsTo(*app, "click advanceSearch", "/AdvanceSearchResponseView"));
  const QString advanced = gridOf(*app);
  EXPECT_TRUE(advanced.contains("Dr. Ali Hassan")) << advanced.toStdString();
  EXPECT_FALSE(advanced.contains("Dr. Noor Jabbar")) << advanced.toStdString();
  ASSERT_TRUE(leadsTo(*app, "back", "/AdvanceSearchView"));

  // The sandbox refuses a search without zones.
  ask(*app, "setpref zone", "set ");
  ASSERT_TRUE(leadsTo(*app, "quicksearch Ali", "/QuickSearchResponseView"));
  runFor(500);
  EXPECT_EQ(ask(*app, "read statusText", "read statusText "),
            "= Unfortunately, your search didn't return any results. Try using different "
            "keywords or using advanced search.");
  EXPECT_EQ(ask(*app, "read statusPicture", "read statusPicture "), "shown empty");
  grabBoth(*app, "survey_no_results");
  ASSERT_TRUE(leadsTo(*app, "back", "/AdvanceSearchView"));

  ask(*app, "setpref zone البصرة", "set ");
  ASSERT_TRUE(leadsTo(*app, "quicksearch no such doctor", "/QuickSearchResponseView"));
  EXPECT_EQ(gridOf(*app), "0 rows: Search results: 0 doctors");
  grabBoth(*app, "survey_zero_results");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
