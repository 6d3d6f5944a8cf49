// The MSL dashboard and the three access rules as the screens apply them.
#include <QTest>

#include "card_taps.h"
#include "case_name.h"
#include "control/msl/assessment_details_con.h"
#include "model/design/floating_buttons.h"
#include "msl_fixture.h"
#include "qt_messages.h"
#include "view/msl/activity_details_view.h"
#include "view/msl/assessment_details_view.h"
#include "view/msl/msl_dashboard.h"
#include "view/msl/msl_design.h"

namespace {

class MslAccessTest : public MslTest {
 protected:
  // The base set-up has to run first. The answers given here stand for every test of the class,
  // and the single activity row belongs to author 7, which the own-row checks rely on.
  void SetUp() override {
    MslTest::SetUp();
    backend_.answerJson(kActivities, successWith({activityRow(1, "RTD", 7)}));
    backend_.answerJson(kQuartiles, quartiles({"Q1, 2026"}));
    backend_.answerJson(kAssessments, successWith({assessmentRow(1, "Rana Haddad")}));
  }

  ActivityDetailsView* openActivities() {
    auto* view = open<ActivityDetailsView>("/ActivityDetailsView");
    EXPECT_TRUE(shows(view->handling(), StatusRequest::success));
    return view;
  }
  // The expected status is a parameter because the screen ends in failure when no position is
  // stored.
  AssessmentDetailsView* openAssessments(StatusRequest expected = StatusRequest::success) {
    auto* view = open<AssessmentDetailsView>("/AssessmentDetailsView");
    EXPECT_TRUE(shows(view->handling(), expected));
    return view;
  }
};

TEST_F(MslAccessTest, DashboardOffersTheFourTilesAndGoesHomeOnBack) {
  navigator_->replaceAll("/MSLDashboard");
  auto* dashboard = qobject_cast<MSLDashboard*>(navigator_->topPage());
  ASSERT_NE(dashboard, nullptr);
  EXPECT_EQ(title(dashboard), "MSL Dashboard");
  QStringList tiles;
  for (const MSLDesign* tile : dashboard->tiles()) {
    tiles << tile->title() + "=" + tile->route();
    EXPECT_EQ(tile->size(), QSize(150, 150));
  }
  EXPECT_EQ(tiles,
            QStringList({"Field report=/FieldByNameView", "Training=/TrainingDataView",
                         "Activity=/ActivityDetailsView", "Assessment=/AssessmentDetailsView"}));

  // Index 2 is the Activity tile in the order checked above.
  MSLDesign* activity = dashboard->tiles()[2];
  QTest::mouseClick(activity, Qt::LeftButton, {}, activity->rect().center());
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/ActivityDetailsView"; }));
  EXPECT_TRUE(shows(qobject_cast<ActivityDetailsView*>(navigator_->topPage())->handling(),
                    StatusRequest::success));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/MSLDashboard"; }));
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  // Depth 1 shows that home took the dashboard's place and was not stacked on top of it.
  EXPECT_EQ(navigator_->depth(), 1);
}

// The leaving screen fades out over the dashboard while its add button casts
// its shadow: once that painted one painter over another, frame after frame.
TEST_F(MslAccessTest, ActivitiesComeAndGoOverTheDashboardWithoutAPainterFault) {
  // Created before the first screen, so that messages from the whole run are collected.
  QtMessages messages;
  navigator_->replaceAll("/MSLDashboard");
  auto* dashboard = qobject_cast<MSLDashboard*>(navigator_->topPage());
  ASSERT_NE(dashboard, nullptr);
  runFor(100);
  clickInWindow(dashboard->tiles()[2]);
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/ActivityDetailsView"; }));
  auto* activities = qobject_cast<ActivityDetailsView*>(navigator_->topPage());
  ASSERT_TRUE(shows(activities->handling(), StatusRequest::success));
  ASSERT_NE(activities->addButton(), nullptr);
  // Gives the arriving screen time to settle and paint its button before it is sent away again.
  runFor(600);
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/MSLDashboard"; }));
  // The route already names the dashboard while the old screen is still fading, so the frames
  // under test are painted during this wait.
  runFor(600);
  const QStringList faults = messages.painterFaults();
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

// An empty position means that the key is removed, which is a different case from a stored text
// that does not match.
struct PositionCase {
  const char* what;
  std::optional<QString> position;
  bool activityAdd;
  bool assessmentAdd;
  bool assessmentMenu;
};

class PositionRules : public MslAccessTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionRules, GateTheAddButtonsAndTheAssessmentMenu) {
  const PositionCase& c = GetParam();
  // Both branches write the preference before any screen opens, as the screens read it while they
  // are built and started.
  if (c.position) {
    prefs().setString("position", *c.position);
  } else {
    prefs().remove("position");
  }
  ActivityDetailsView* activities = openActivities();
  EXPECT_EQ(activities->addButton() != nullptr, c.activityAdd);
  // The own-row rule does not look at the position.
  MslRowMenu* own = tapRow(activities, 0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(entries(own), QStringList({"Edit=1", "Delete=2"}));
  own->close();
  backWith();

  // Without a position the assessment screen does not start and shows its failure.
  AssessmentDetailsView* assessments =
      openAssessments(c.position ? StatusRequest::success : StatusRequest::fail);
  EXPECT_EQ(assessments->addButton() != nullptr, c.assessmentAdd);
  // After a failed start there is no row to tap, so the menu is checked only when a position is
  // set.
  if (c.position) {
    EXPECT_EQ(tapRow(assessments, 0) != nullptr, c.assessmentMenu);
  }
}

// The two add buttons follow different rules: "MSL Junior" may add an activity but not an
// assessment. Both are strict about the text: "msl" and "MSL " with a trailing blank open neither.
INSTANTIATE_TEST_SUITE_P(
    Table,
    PositionRules,
    ::testing::Values(PositionCase{"MSL", QStringLiteral("MSL"), true, true, true},
                      PositionCase{"MSL Junior", QStringLiteral("MSL Junior"), true, false, false},
                      PositionCase{"other case", QStringLiteral("msl"), false, false, false},
                      PositionCase{"trailing blank", QStringLiteral("MSL "), false, false, false},
                      PositionCase{"absent", std::nullopt, false, false, false}),
    CaseName{});

// The id is kept as text because its exact spelling is what the cases vary.
struct AuthorCase {
  const char* what;
  const char* id;
  bool menu;
};

class OwnRowRule : public MslAccessTest, public ::testing::WithParamInterface<AuthorCase> {};

// "07" equals 7 as a number but not as text, so it gets no menu; a numeric comparison would fail
// this case.
TEST_P(OwnRowRule, ComparesTheAuthorAsText) {
  prefs().setString("id", GetParam().id);
  ActivityDetailsView* activities = openActivities();  // the row's author is 7
  EXPECT_EQ(tapRow(activities, 0) != nullptr, GetParam().menu);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         OwnRowRule,
                         ::testing::Values(AuthorCase{"same", "7", true},
                                           AuthorCase{"leading zero", "07", false},
                                           AuthorCase{"another", "8", false}),
                         CaseName{});

// Three readings of one preference are told apart by changing it while the screen is open: the
// controller's isVisible() follows the new value after refresh(), while the button and the menu
// keep the old one.
TEST_F(MslAccessTest, AddButtonFollowsTheBuildAndTheMenuTheStart) {
  AssessmentDetailsView* first = openAssessments();
  ASSERT_NE(first->addButton(), nullptr);
  prefs().setString("position", "MSL Junior");
  // The screen keeps what it read: the button from its build, the menu from its start.
  first->refresh();
  EXPECT_FALSE(first->controller()->isVisible());
  MslRowMenu* menu = tapRow(first, 0);
  ASSERT_NE(menu, nullptr);
  menu->close();
  ASSERT_NE(first->addButton(), nullptr);
  // The button is waited for and fetched again after the refresh, since a click needs it shown.
  ASSERT_TRUE(runUntil([&] { return first->addButton()->isVisible(); }));
  CustomFloatingButton* add = first->addButton();
  QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AssessmentFormView"; }));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/AssessmentDetailsView"; }));
  backWith();

  // A newly opened screen reads "MSL Junior" from the beginning, so both the button and the menu
  // are gone, as in the table above.
  AssessmentDetailsView* again = openAssessments();
  EXPECT_EQ(again->addButton(), nullptr);
  EXPECT_EQ(tapRow(again, 0), nullptr);
}

}  // namespace
