// The lists in front of the grid: the zones, the names of a zone (or of the
// leader's zones), their titles, taps and back moves.
#include <QToolButton>

#include "card_taps.h"
#include "control/report/analysisbyzonecon.h"
#include "control/report/databaseadmincon.h"
#include "control/report/mrdailyreportbydatecon.h"
#include "model/design/my_app_bar.h"
#include "report_db_fixture.h"
#include "view/report/name_widget.h"
#include "view/report/survey_list.h"
#include "view/report/zone_widget.h"

namespace {

// Walks through the lists that lead to the report grid: zones, then names, then one person's grid,
// forwards by row taps and backwards by the platform's back move or the bar's arrow. SetUp scripts
// the three endpoints, so a test only sets the user's rule and opens its first screen. Checks
// compare list titles, bar titles, request bodies and the depth of the navigation stack.
class ListsTest : public ReportDbTest {
 protected:
  void SetUp() override {
    ReportDbTest::SetUp();
    // A zone in two rows is listed twice.
    backend_.answerJson(kZones, successWith({QJsonObject{{"report_zone", "البصرة"}},
                                             QJsonObject{{"report_zone", "النجف"}},
                                             QJsonObject{{"report_zone", "النجف"}}}));
    backend_.answerJson(kNames, successWith({QJsonObject{{"report_usersname", "Rana Haddad"},
                                                         {"users_id", 1},
                                                         {"last_date", "2024-03-05"}},
                                             QJsonObject{{"report_usersname", "Zahraa Mahdi"},
                                                         {"users_id", 12},
                                                         {"last_date", "2024-03-04"}}}));
    backend_.answerJson(kDataById, successWith({}));
  }

  static QString title(QWidget* page) { return page->findChild<MyAppBar*>()->titleLabel()->text(); }

  // Waits until the row exists, so index 1 needs two titles. A failed assertion in here ends this
  // helper but not the calling test, which is why callers go on to assert the route or list they
  // expect.
  static void tapRow(QWidget* page, int index) {
    SurveyList* list = page->findChild<SurveyList*>();
    ASSERT_TRUE(runUntil([&] { return list->titles().size() > index; }));
    ASSERT_TRUE(tapCardListRow(list, index));
  }
};

TEST_F(ListsTest, ManagerGoesFromZonesToNamesToAGrid) {
  prefs().setString("rule", "2");
  auto* zones = open<DatabaseByZoneView>("/DatabaseByZoneView");
  ASSERT_NE(zones, nullptr);
  EXPECT_EQ(title(zones), "Database");
  SurveyList* zoneList = zones->findChild<SurveyList*>();
  ASSERT_TRUE(runUntil([&] { return zoneList->titles().size() == 3; }));
  EXPECT_EQ(zoneList->titles(), QStringList({"البصرة", "النجف", "النجف"}));

  // Index 1 is the first of the two equal zones; its text becomes both the title of the next page
  // and the zone in its request.
  tapRow(zones, 1);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DatabaseByNameView"; }));
  QWidget* names = navigator_->topPage();
  EXPECT_EQ(title(names), "النجف");
  ASSERT_TRUE(runUntil([&] { return names->findChild<SurveyList*>()->titles().size() == 2; }));
  EXPECT_EQ(bodiesTo(kNames), QStringList({"dbName=DemoPharma&zone=النجف"}));

  tapRow(names, 1);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DatabaseDetailsView"; }));
  auto* grid = qobject_cast<DatabaseDetailsView*>(navigator_->topPage());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(title(grid), "Zahraa Mahdi");
  // The answer carries the id as the number 12; the controller keeps it as text.
  EXPECT_EQ(grid->controller()->userID, "12");

  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DatabaseByNameView"; }));
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/DatabaseByZoneView"; }));
  EXPECT_EQ(zoneList->titles().size(), 3) << "the list as loaded before";
  // Coming back shows the page that stayed on the stack, so the zones are not requested a second
  // time.
  EXPECT_EQ(backend_.requestsTo(kZones).size(), 1);
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  // Depth 1 means that home alone is left, with none of the opened lists beneath it.
  EXPECT_EQ(navigator_->depth(), 1);
}

TEST_F(ListsTest, ZonesArrowGoesHome) {
  open<QWidget>("/DatabaseByNameView");  // something below, which going home removes
  auto* zones = open<DatabaseByZoneView>("/DatabaseByZoneView");
  ASSERT_NE(zones, nullptr);
  auto* bar = zones->findChild<MyAppBar*>();
  // The bar is not in its back mode here, so its leading button goes home and not to the names
  // page below.
  EXPECT_FALSE(bar->isBack());
  QTest::mouseClick(bar->leadingButton(), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  EXPECT_EQ(navigator_->depth(), 1);
}

TEST_F(ListsTest, LeaderSeesTheNamesOfBothOwnZonesUnderDailyReport) {
  prefs().setString("rule", "1");
  auto* names = open<DatabaseByNameView>("/DatabaseByNameView");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(title(names), "Daily Report");
  ASSERT_TRUE(runUntil([&] { return names->findChild<SurveyList*>()->titles().size() == 2; }));
  EXPECT_EQ(names->findChild<SurveyList*>()->titles(),
            QStringList({"Rana Haddad", "Zahraa Mahdi"}));
  // Opened without a zone argument, the names page asks for the user's own zones, joined by a
  // comma in one request.
  EXPECT_EQ(bodiesTo(kNames), QStringList({"dbName=DemoPharma&zone=البصرة,النجف"}));
  EXPECT_EQ(names->names()->controller()->title, "Daily Report");
  navigator_->platformBack();
  EXPECT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
}

TEST_F(ListsTest, NamesControllerWithoutArgumentsIsTitledDataAnalysis) {
  // As the analysis by name uses it: the controller's own title.
  auto controller = std::make_shared<DatabaseAdminCon>();
  // No page owns this controller, so the test makes the call that starts it; the load begins in
  // there and is awaited below.
  controller->onInit();
  EXPECT_EQ(controller->title, "Data Analysis");
  // With no arguments the zone falls back to the user's own zones, the same text that the leader's
  // names page sends.
  EXPECT_EQ(controller->zone, "البصرة,النجف");
  EXPECT_TRUE(runUntil([&] { return controller->statusRequest == StatusRequest::success; }));
  EXPECT_EQ(controller->users.size(), 2);
}

}  // namespace
