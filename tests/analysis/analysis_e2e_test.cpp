// The analysis end to end: the real bundle against the sandbox under a
// private X server, driven through the test-only driver, with pictures of
// both tabs, the range dialog, a doctor's analysis and the zone and name
// lists in both themes. The screens are reached by route (and the doctor's
// from a report grid row), not through the home tiles.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "driven_bundle.h"
#include "wait.h"

namespace {

class AnalysisE2e : public ::testing::Test {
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
    env.insert("LANG", "C.UTF-8");
    env.remove("LC_ALL");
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

  // Waits until the page on top has loaded.
  static bool loaded(DrivenBundle& app) {
    for (int i = 0; i < 100; ++i) {
      if (ask(app, "status", "status ").trimmed() == "StatusRequest.success") {
        return true;
      }
      runFor(100);
    }
    return false;
  }

  // The title of the app bar on screen.
  static QString title(DrivenBundle& app) { return ask(app, "title", "title "); }

  // The "Total calls" figure of the lines on top.
  static int totalCalls(DrivenBundle& app) {
    const QString lines = ask(app, "lines", "lines ");
    return lines.section("Total calls :  ", 1).section(" | ", 0, 0).toInt();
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

  static QString daysAgo(int days) {
    return QDate::currentDate().addDays(-days).toString("yyyy-MM-dd");
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  SandboxBackend sandbox_{data_.path()};
};

TEST_F(AnalysisE2e, RepresentativeNarrowsTheAnalysisToARangeAndBack) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisDetailsView", "/AnalysisDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  EXPECT_EQ(title(*app), "Data Analysis");
  const QString lines = ask(*app, "lines", "lines ");
  EXPECT_TRUE(lines.startsWith("Total Days :  ")) << lines.toStdString();
  const int all = totalCalls(*app);
  EXPECT_GT(all, 0) << lines.toStdString();
  const QString charts = ask(*app, "charts", "charts ");
  EXPECT_TRUE(charts.contains("Class: ")) << charts.toStdString();
  EXPECT_TRUE(charts.contains("Response: ")) << charts.toStdString();
  grabBoth(*app, "analysis_chart");
  EXPECT_EQ(ask(*app, "tab Data", "tab "), "Data");
  grabBoth(*app, "analysis_data");
  ask(*app, "tab Chart", "tab ");

  app->send("click analysisFilter");
  ASSERT_TRUE(app->dialogShows("Select date range")) << app->err().toStdString();
  EXPECT_EQ(ask(*app, "rangeday " + daysAgo(20), "range day "), daysAgo(20));
  EXPECT_EQ(ask(*app, "rangeday " + daysAgo(10), "range day "), daysAgo(10));
  grabBoth(*app, "analysis_range_dialog");
  ask(*app, "click dateRangeConfirm", "clicked ");
  runFor(500);
  const int narrowed = totalCalls(*app);
  EXPECT_GT(narrowed, 0);
  EXPECT_LT(narrowed, all);
  const QString within = ask(*app, "lines", "lines ");
  EXPECT_FALSE(within.contains(daysAgo(30))) << within.toStdString();

  app->send("click analysisFilter");
  ASSERT_TRUE(app->dialogShows("Select date range")) << app->err().toStdString();
  ask(*app, "click dateRangeCancel", "clicked ");
  runFor(300);
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(totalCalls(*app), all);
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, RepresentativeOpensADoctorsAnalysisFromTheReportGrid) {
  auto app = signIn("rep@kestalon.demo", "DemoRep-2026");
  ASSERT_TRUE(leadsTo(*app, "open /DatabaseDetailsView", "/DatabaseDetailsView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app)) << app->err().toStdString();
  EXPECT_EQ(ask(*app, "gridtap 0 name", "menu "), "Edit | Analysis | Delete");
  ASSERT_TRUE(leadsTo(*app, "choose Analysis", "/DrAnalysisView")) << app->err().toStdString();
  QString tiles;
  for (int i = 0; i < 50 && !tiles.contains(" times"); ++i) {
    runFor(100);
    tiles = ask(*app, "listtiles", "listtiles ");
  }
  EXPECT_TRUE(tiles.contains("Summary of Doctor's Visit = ")) << tiles.toStdString();
  EXPECT_TRUE(tiles.contains("Visited for the first time = ")) << tiles.toStdString();
  const QString charts = ask(*app, "charts", "charts ");
  EXPECT_TRUE(charts.contains("Med. Rep.: ")) << charts.toStdString();
  grabBoth(*app, "analysis_doctor");
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, LeaderOpensAColleaguesAnalysisFromTheNames) {
  auto app = signIn("leader@kestalon.demo", "DemoLead-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisByName", "/AnalysisByName")) << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "Data Analysis");
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();
  grabBoth(*app, "analysis_names");
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/AnalysisDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "Zahraa Mahdi");
  EXPECT_GT(totalCalls(*app), 0);
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(AnalysisE2e, ManagerGoesThroughAZoneToAnAnalysis) {
  auto app = signIn("manager@kestalon.demo", "DemoMgr-2026");
  ASSERT_TRUE(leadsTo(*app, "open /AnalysisByZoneView", "/AnalysisByZoneView"))
      << app->err().toStdString();
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "Analysis By Zone");
  const QString zones = ask(*app, "rows", "rows ");
  EXPECT_TRUE(zones.contains("النجف")) << zones.toStdString();
  grabBoth(*app, "analysis_zones");
  ASSERT_TRUE(leadsTo(*app, "listtap النجف", "/AnalysisByName"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_EQ(title(*app), "النجف");
  const QString names = ask(*app, "rows", "rows ");
  EXPECT_TRUE(names.contains("Zahraa Mahdi")) << names.toStdString();
  ASSERT_TRUE(leadsTo(*app, "listtap Zahraa Mahdi", "/AnalysisDetailsView"));
  ASSERT_TRUE(loaded(*app));
  EXPECT_GT(totalCalls(*app), 0);
  EXPECT_TRUE(leadsTo(*app, "platformback", "/AnalysisByName"));
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
