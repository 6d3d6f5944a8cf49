// The lists in front of the analysis: the zones (rows never merged), the
// names of a zone or of the leader's zones, their titles, bodies and taps.
#include "analysis_fixture.h"
#include "card_taps.h"
#include "control/report/databaseadmincon.h"
#include "model/design/my_app_bar.h"
#include "view/report/survey_list.h"

namespace {

// Gives the fake backend its zone, name and report answers before a test opens a page, so each
// list can fill as soon as it asks. The tests then walk from list to list by tapping rows, and
// check the route reached and the form fields each request carried.
class ListsTest : public AnalysisTest {
 protected:
  void SetUp() override {
    // The override replaces the base version, so it has to be called here: it creates the
    // preferences and the navigator that the tests use.
    AnalysisTest::SetUp();
    backend_.answerJson(kZones, successWith({QJsonObject{{"report_zone", "البصرة"}},
                                             QJsonObject{{"report_zone", "النجف"}},
                                             QJsonObject{{"report_zone", "النجف"}}}));
    // The ids 1 and 12 differ from the row positions and from the signed-in user's 7, so a wrong
    // id in the chart request shows up.
    backend_.answerJson(kNames, successWith({QJsonObject{{"report_usersname", "Rana Haddad"},
                                                         {"users_id", 1},
                                                         {"last_date", "2024-03-05"}},
                                             QJsonObject{{"report_usersname", "Zahraa Mahdi"},
                                                         {"users_id", 12},
                                                         {"last_date", "2024-03-04"}}}));
    backend_.answerJson(kChart, successWith(fiveReportRows()));
  }

  static QString title(QWidget* page) { return page->findChild<MyAppBar*>()->titleLabel()->text(); }

  // Rows arrive after the page opens, so this waits until the wanted one exists. A failed ASSERT
  // leaves only this helper, not the calling test, which is why callers wait for the next route
  // themselves.
  static void tapRow(QWidget* page, int index) {
    SurveyList* list = page->findChild<SurveyList*>();
    ASSERT_TRUE(runUntil([&] { return list->titles().size() > index; }));
    ASSERT_TRUE(tapCardListRow(list, index));
  }
};

TEST_F(ListsTest, ManagerGoesFromAZoneToANameToTheAnalysis) {
  // Replaces the "0" set by the fixture, and does so before the first page opens.
  prefs().setString("rule", "2");
  auto* zones = open<AnalysisByZoneView>("/AnalysisByZoneView");
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(title(zones), "Analysis By Zone");
  SurveyList* zoneList = zones->findChild<SurveyList*>();
  ASSERT_TRUE(runUntil([&] { return zoneList->titles().size() == 3; }));
  EXPECT_EQ(zoneList->titles(), QStringList({"البصرة", "النجف", "النجف"}));
  EXPECT_EQ(bodiesTo(kZones), QStringList({"dbName=DemoPharma"}));

  // Index 2 is the second of the two equal rows, which must open its zone just as the first would.
  tapRow(zones, 2);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AnalysisByName"; }));
  // Read only once the route has changed; earlier, the top page could still be the zones list.
  QWidget* names = navigator_->topPage();
  EXPECT_EQ(title(names), "النجف");
  ASSERT_TRUE(runUntil([&] { return names->findChild<SurveyList*>()->titles().size() == 2; }));
  EXPECT_EQ(bodiesTo(kNames), QStringList({"dbName=DemoPharma&zone=النجف"}));

  tapRow(names, 1);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AnalysisDetailsView"; }));
  auto* analysis = qobject_cast<AnalysisDetailsView*>(navigator_->topPage());
  ASSERT_NE(analysis, nullptr);
  EXPECT_EQ(title(analysis), "Zahraa Mahdi");
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kChart).size() == 1; }));
  // The id is that of the tapped second row, not the one stored in the preferences.
  EXPECT_EQ(bodiesTo(kChart), QStringList({"dbName=DemoPharma&id=12"}));

  // Each step back waits for its route before the next one is sent. The final depth of 1 shows
  // that the pages were popped and home was not opened again on top of them.
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AnalysisByName"; }));
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AnalysisByZoneView"; }));
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  EXPECT_EQ(navigator_->depth(), 1);
}

TEST_F(ListsTest, LeaderSeesTheNamesOfBothZonesUnderDataAnalysis) {
  prefs().setString("rule", "1");
  auto* names = open<AnalysisByName>("/AnalysisByName");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(title(names), "Data Analysis");
  ASSERT_TRUE(runUntil([&] { return names->findChild<SurveyList*>()->titles().size() == 2; }));
  // No zone was passed to the page, so the request carries the whole zone preference as one
  // comma-joined value.
  EXPECT_EQ(bodiesTo(kNames), QStringList({"dbName=DemoPharma&zone=البصرة,النجف"}));
}

TEST_F(ListsTest, TheZonesArrowGoesHome) {
  auto* zones = open<AnalysisByZoneView>("/AnalysisByZoneView");
  ASSERT_NE(zones, nullptr);
  // Uses the bar's own back action, where the manager test goes through the platform's back.
  zones->findChild<MyAppBar*>()->goBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  EXPECT_EQ(navigator_->depth(), 1);
}

}  // namespace
