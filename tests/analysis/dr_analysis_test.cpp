// A doctor's analysis against the fake backend: one request when the screen
// opens, the card and the three charts, and the text for no visits.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLabel>

#include "analysis_fixture.h"
#include "case_name.h"
#include "control/analysis/dr_analysis_con.h"
#include "model/design/chart_design.h"
#include "model/design/list_rows.h"
#include "model/design/my_app_bar.h"

namespace {

// Opens the doctor's analysis screen and checks what it shows once the backend has answered. The
// fixture's helper passes the doctor's id and name as route arguments and returns only when the
// controller has stopped loading or the wait has run out. A test must therefore queue its answer
// before it calls the helper. One test follows a full answer through to the tiles and charts, and
// a parameterised one sends four different answers that must all end on the same empty text.
class DrAnalysisTest : public AnalysisTest {
 protected:
  DrAnalysisView* openDoctor() {
    auto* view = open<DrAnalysisView>("/DrAnalysisView",
                                      QVariantMap{{"drid", "500"}, {"name", "Dr. Salam  Kareem"}});
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(runUntil([&] { return view && !view->controller()->isLoading(); }));
    return view;
  }
};

TEST_F(DrAnalysisTest, TheDoctorsReportsGiveTheCardAndCharts) {
  backend_.answerJson(kDoctor, successWith(fiveReportRows()));
  DrAnalysisView* view = openDoctor();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->findChild<MyAppBar*>()->titleLabel()->text(), "Dr. Salam  Kareem");
  // Comparing the whole list of bodies checks the count as well as the content: a second request
  // would add a second entry.
  EXPECT_EQ(bodiesTo(kDoctor), QStringList({"dbName=DemoPharma&drid=500"}));
  ASSERT_EQ(view->shownPage(), view->summaryPage());
  QStringList tiles;
  for (CustomListTile* tile : view->tiles()) {
    tiles << tile->titleLabel()->text() + " = " + tile->subtitleLabel()->text();
  }
  EXPECT_EQ(tiles, QStringList({"Summary of Doctor's Visit = 5 times", "Last note = N5",
                                "Visited for the first time = 2024-03-03 by R1",
                                "Visited for the last time = 2024-03-05 by R3"}));
  struct Expected {
    const char* title;
    QStringList categories;
  };
  // The order of the categories is part of the check, so Y, X, Z must appear exactly so and not
  // sorted by name.
  const Expected charts[] = {{"Med. Rep.", {"R1", "R2", "R3"}},
                             {"Items Summary", {"Y", "X", "Z"}},
                             {"Response Summary", {"Positive", "Negative", "Reminder"}}};
  ASSERT_EQ(view->charts().size(), 3);
  for (int i = 0; i < 3; ++i) {
    ChartDesign* chart = view->charts()[i];
    EXPECT_EQ(chart->title(), charts[i].title);
    EXPECT_EQ(chart->categoryAxis()->categories(), charts[i].categories);
    EXPECT_EQ(chart->categoryAxis()->labelsAngle(), -80);
    EXPECT_EQ(chart->barSet()->color(), QColor::fromRgba(0xFFF1CCB3));
  }
  // Bars are matched to categories by index: bar 0 belongs to R1 and holds 2, bar 2 belongs to R3
  // and holds 1.
  EXPECT_EQ(view->charts()[0]->barSet()->at(0), 2);
  EXPECT_EQ(view->charts()[0]->barSet()->at(2), 1);

  view->refresh();  // a repaint asks nothing more
  // Gives a stray request time to reach the backend before the requests are counted.
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kDoctor).size(), 1);
}

struct NoVisitCase {
  const char* what;
  int httpStatus;
  QJsonObject answer;
};

class DrAnalysisNoVisits : public DrAnalysisTest,
                           public ::testing::WithParamInterface<NoVisitCase> {};

TEST_P(DrAnalysisNoVisits, SayTheDoctorHasNotBeenVisited) {
  backend_.answerJson(kDoctor, GetParam().answer, GetParam().httpStatus);
  DrAnalysisView* view = openDoctor();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shownPage(), view->emptyText());
  EXPECT_EQ(view->emptyText()->text(), "The doctor has not visited yet.");
}

// Damages the date of the first row only and leaves the others readable, so the case shows that a
// single bad row turns the whole answer into no visits.
QJsonObject unreadable() {
  QJsonArray rows = fiveReportRows();
  QJsonObject broken = rows[0].toObject();
  broken["report_fieldate"] = "soon";
  rows[0] = broken;
  return successWith(rows);
}

INSTANTIATE_TEST_SUITE_P(
    DrAnalysis,
    DrAnalysisNoVisits,
    ::testing::Values(NoVisitCase{"empty list", 200, successWith({})},
                      NoVisitCase{"failure status", 200, QJsonObject{{"status", "failure"}}},
                      NoVisitCase{"server error", 500, QJsonObject{{"status", "error"}}},
                      NoVisitCase{"unreadable row", 200, unreadable()}),
    CaseName());

}  // namespace
