// The representative's analysis against the fake backend: what it asks for,
// the seven lines, the six charts and tables, the tabs, the range dialog and
// the filter rule, and a load that cannot be read.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "analysis_fixture.h"
#include "control/analysis/analysis_details_con.h"
#include "model/design/chart_design.h"
#include "model/design/my_app_bar.h"
#include "model/function/handling_widget.h"
#include "view/analysis/analysis_tab_bar.h"
#include "view/analysis/analysis_tabs.h"
#include "view/analysis/count_table.h"
#include "view/analysis/genreal_info.h"
#include "widgets/date_range_picker.h"

namespace {

// Opens the analysis screen over a fake backend whose standing answer is five reports of March
// 2024, so that each figure can be checked exactly. A load fills the controller, and the lines,
// charts and tables are all read back from the view. The filter button works in two ways: without
// a range it only opens the dialog, while with one it first drops the range and asks for the
// reports again. Tests that need another answer must therefore set or queue it before opening the
// screen or tapping the filter, whichever triggers the load.
class DetailsTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    backend_.answerJson(kChart, successWith(fiveReportRows()));
  }

  // Without arguments the screen shows the signed-in user's own reports. Failures are only
  // recorded here, because a function that returns a value cannot use the ASSERT macros, so
  // callers check the pointer themselves.
  AnalysisDetailsView* openLoaded(const QVariant& arguments = {}) {
    auto* view = open<AnalysisDetailsView>("/AnalysisDetailsView", arguments);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(runUntil(
        [&] { return view && view->handling()->statusRequest() == StatusRequest::success; }));
    return view;
  }

  // Gives the texts in the order they have on screen, which the tests use as fixed positions: 1 is
  // the total of calls, 4 the minimum.
  static QStringList lines(AnalysisDetailsView* view) {
    QStringList texts;
    for (GenrealInfo* line : view->chartTab()->lines()) {
      texts << line->text();
    }
    return texts;
  }

  // Taps the filter button and gives the range dialog it opens.
  DateRangePicker* tapFilter(AnalysisDetailsView* view) {
    QTest::mouseClick(view->filterButton(), Qt::LeftButton);
    DateRangePicker* picker = nullptr;
    // The picker is looked up afresh on each turn and stays null if no dialog appears in time,
    // which is why callers test the result.
    runUntil([&] {
      picker = navigator_->isDialogOnTop() ? navigator_->topPage()->findChild<DateRangePicker*>()
                                           : nullptr;
      return picker != nullptr;
    });
    return picker;
  }

  bool dialogCloses() {
    return runUntil([&] { return !navigator_->isDialogOnTop(); });
  }

  static void tap(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  static const QStringList kAllLines;
};

// Worked out from the five reports: two on the 3rd, one on the 4th and two on the 5th make 5 calls
// in 3 days, and 5 / 3 gives 1.67. The two days that tie for the maximum are both listed, joined
// by " , ".
const QStringList DetailsTest::kAllLines{"Total Days :  3",
                                         "Total calls :  5",
                                         "The average:  1.67",
                                         "The Maximum call : 2.0",
                                         "The Minimum call : 1.0",
                                         "The Maximum call at :  2024-03-03 , 2024-03-05",
                                         "The Minimum call at :  2024-03-04"};

TEST_F(DetailsTest, OwnReportsShowTheLinesChartsAndTables) {
  AnalysisDetailsView* view = openLoaded();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->appBar()->titleLabel()->text(), "Data Analysis");
  EXPECT_EQ(view->appBar()->height(), 120);
  EXPECT_EQ(bodiesTo(kChart), QStringList({"dbName=DemoPharma&id=7"}));
  EXPECT_EQ(lines(view), kAllLines);
  auto* note = view->findChild<QLabel*>("analysisNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "Note / This data depending at last 6 months only");

  struct Expected {
    const char* title;
    QStringList categories;
    QList<qreal> values;
    int angle;
  };
  // Categories are ordered by falling count. Items and responses add up to 6 over five reports, as
  // one report can carry several of them. Class and sequence labels lie flat, the others are
  // turned by 80 degrees.
  const Expected charts[] = {
      {"Class", {"A", "B"}, {3, 2}, 0},
      {"Speciality", {"Cardiology"}, {5}, -80},
      {"Region", {"Al-Ashar"}, {5}, -80},
      {"Sequence of visit", {"1 times"}, {5}, 0},
      {"Items", {"Y", "X", "Z"}, {3, 2, 1}, -80},
      {"Response", {"Positive", "Negative", "Reminder"}, {3, 2, 1}, -80},
  };
  const QList<ChartDesign*>& designs = view->chartTab()->charts();
  // The sizes are asserted because the loop below indexes both lists up to 5.
  ASSERT_EQ(designs.size(), 6);
  const QList<CountTable*>& tables = view->dataTab()->tables();
  ASSERT_EQ(tables.size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(charts[i].title);
    ChartDesign* chart = designs[i];
    EXPECT_EQ(chart->title(), charts[i].title);
    EXPECT_EQ(chart->categoryAxis()->categories(), charts[i].categories);
    QList<qreal> values;
    for (int v = 0; v < chart->barSet()->count(); ++v) {
      values << chart->barSet()->at(v);
    }
    EXPECT_EQ(values, charts[i].values);
    EXPECT_EQ(chart->categoryAxis()->labelsAngle(), charts[i].angle);
    EXPECT_EQ(chart->barSet()->color(), QColor::fromRgba(0xFFF1CCB3));
    QStringList rows;
    // The table rows are built from the chart's expected values, so chart and table must agree, as
    // in "A | 3" for the first bar of the class chart.
    for (int r = 0; r < charts[i].categories.size(); ++r) {
      rows << charts[i].categories[r] + " | " + QString::number(charts[i].values[r]);
    }
    EXPECT_EQ(tables[i]->heading(), QString(charts[i].title) + " :");
    EXPECT_EQ(tables[i]->rowTexts(), rows);
  }

  QTabBar* tabs = view->tabBar();
  EXPECT_EQ(tabs->tabText(0), "Chart");
  EXPECT_EQ(tabs->tabText(1), "Data");
  // The click lands on the tab itself, so the switch is tested through the tab bar and not by
  // setting an index.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_TRUE(view->dataTab()->isVisible());
  EXPECT_FALSE(view->chartTab()->isVisible());
}

TEST_F(DetailsTest, AColleaguesAnalysisIsTitledWithTheName) {
  AnalysisDetailsView* view = openLoaded(QVariantMap{{"id", "12"}, {"name", "Zahraa Mahdi"}});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->appBar()->titleLabel()->text(), "Zahraa Mahdi");
  // The id from the arguments replaces the user's own in the request, while the company stays the
  // same.
  EXPECT_EQ(bodiesTo(kChart), QStringList({"dbName=DemoPharma&id=12"}));
}

TEST_F(DetailsTest, ARangeNarrowsEverythingAndFilteringAgainThenCancelShowsAll) {
  AnalysisDetailsView* view = openLoaded();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->showsFilterOff());
  DateRangePicker* picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(dialogTexts().startsWith("Select date range")) << dialogTexts().toStdString();
  // The dialog opens at the current month although the reports are older, so the days chosen next
  // lie outside the month it first shows.
  EXPECT_EQ(picker->displayDate(),
            QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
  picker->clickDay(QDate(2024, 3, 5));
  picker->clickDay(QDate(2024, 3, 4));  // a range chosen backwards
  tap(picker->confirmButton());
  ASSERT_TRUE(dialogCloses());
  // The 4th with one call and the 5th with two remain: 3 calls in 2 days, an average of 1.50. Both
  // ends of the range are included.
  EXPECT_EQ(lines(view), QStringList({"Total Days :  2", "Total calls :  3", "The average:  1.50",
                                      "The Maximum call : 2.0", "The Minimum call : 1.0",
                                      "The Maximum call at :  2024-03-05",
                                      "The Minimum call at :  2024-03-04"}));
  EXPECT_EQ(view->chartTab()->charts()[0]->categoryAxis()->categories(), QStringList({"A", "B"}));
  EXPECT_EQ(view->dataTab()->tables()[0]->rowTexts(), QStringList({"A | 2", "B | 1"}));
  EXPECT_TRUE(view->showsFilterOff());
  // The days were clicked in reverse, yet the earlier one must end up as the start.
  EXPECT_EQ(view->controller()->startDate, "2024-03-04");
  EXPECT_EQ(view->controller()->endDate, "2024-03-05");

  // Filtering again first resets (and reloads), then offers the dialog.
  picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(view->showsFilterOff());
  // The dialog starts empty: the range chosen before is not carried over.
  EXPECT_EQ(picker->pendingStart(), "");
  tap(picker->cancelButton());
  ASSERT_TRUE(dialogCloses());
  // One request came from opening the screen, the other from the reset.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kChart).size() == 2; }));
  // A recorded request is not yet an answered one, so success is awaited separately before the
  // lines are read.
  ASSERT_TRUE(
      runUntil([&] { return view->handling()->statusRequest() == StatusRequest::success; }));
  EXPECT_EQ(lines(view), kAllLines);
  EXPECT_FALSE(view->showsFilterOff());
}

TEST_F(DetailsTest, AFirstDayAloneOrCancelFiltersNothing) {
  AnalysisDetailsView* view = openLoaded();
  ASSERT_NE(view, nullptr);
  DateRangePicker* picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  picker->clickDay(QDate(2024, 3, 4));
  // Confirming with only a first day leaves the range incomplete, so all reports stay.
  tap(picker->confirmButton());
  ASSERT_TRUE(dialogCloses());
  EXPECT_EQ(lines(view), kAllLines);
  EXPECT_FALSE(view->showsFilterOff());

  picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  // Clicking one day twice makes a complete range, so here it is Cancel alone that keeps it from
  // being applied.
  picker->clickDay(QDate(2024, 3, 4));
  picker->clickDay(QDate(2024, 3, 4));
  tap(picker->cancelButton());
  ASSERT_TRUE(dialogCloses());
  EXPECT_EQ(lines(view), kAllLines);
  EXPECT_FALSE(view->showsFilterOff());
  EXPECT_EQ(backend_.requestsTo(kChart).size(), 1) << "nothing was reset";
}

TEST_F(DetailsTest, AReloadThatAnswersAfterARangeIsNarrowedToo) {
  AnalysisDetailsView* view = openLoaded();
  ASSERT_NE(view, nullptr);
  DateRangePicker* picker = tapFilter(view);
  // The same day clicked twice is a range of one day, enough to switch the filter on.
  picker->clickDay(QDate(2024, 3, 3));
  picker->clickDay(QDate(2024, 3, 3));
  tap(picker->confirmButton());
  ASSERT_TRUE(dialogCloses());
  ASSERT_TRUE(view->showsFilterOff());

  // The reload of the reset answers late, with one report more.
  TimeLimits::current().requestReceiveMs = 3000;
  QJsonArray more = fiveReportRows();
  // A second report on the 4th, so a load that includes it can be told from the earlier one by its
  // count.
  more.append(analysisRow("2024-03-04", "R3", "C", "W", "Positive", "N6"));
  FakeBackend::Answer late;
  late.body = QJsonDocument(successWith(more)).toJson();
  // Half a second leaves room to choose a range while the reload is still under way.
  late.delayMs = 500;
  // It has to be queued before the filter is tapped, because that tap sends the reload.
  backend_.enqueue(kChart, late);
  picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  picker->clickDay(QDate(2024, 3, 4));
  picker->clickDay(QDate(2024, 3, 5));
  tap(picker->confirmButton());
  ASSERT_TRUE(dialogCloses());
  // The old reports stay usable during the reload: one on the 4th and two on the 5th make 3.
  EXPECT_EQ(view->controller()->reports().size(), 3) << "the reports loaded before, narrowed";
  EXPECT_TRUE(view->showsFilterOff());
  ASSERT_TRUE(
      runUntil([&] { return view->handling()->statusRequest() == StatusRequest::success; }));
  // With the added report each of the two days has two calls, which gives 4 in total and raises
  // the minimum from 1.0 to 2.0. The range was thus applied to the late answer too.
  EXPECT_EQ(view->controller()->reports().size(), 4);
  EXPECT_EQ(lines(view)[1], "Total calls :  4");
  EXPECT_EQ(lines(view)[4], "The Minimum call : 2.0");
  EXPECT_TRUE(view->showsFilterOff());
}

TEST_F(DetailsTest, ARowThatCannotBeReadEndsInFailureWithTheFilterUsable) {
  QJsonArray rows = fiveReportRows();
  QJsonObject broken = rows[2].toObject();
  // One date that cannot be read is enough to fail the whole load, although the other four rows
  // are sound.
  broken["report_fieldate"] = "yesterday";
  rows[2] = broken;
  backend_.answerJson(kChart, successWith(rows));
  auto* view = open<AnalysisDetailsView>("/AnalysisDetailsView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(runUntil([&] { return view->handling()->statusRequest() == StatusRequest::fail; }));
  EXPECT_NE(view->handling()->statusView(), nullptr);
  EXPECT_TRUE(view->filterButton()->isEnabled());
  // Filtering must remain possible after a failed load: the dialog still opens and closes.
  DateRangePicker* picker = tapFilter(view);
  ASSERT_NE(picker, nullptr);
  tap(picker->cancelButton());
  EXPECT_TRUE(dialogCloses());
}

TEST_F(DetailsTest, NoReportsShowZeroes) {
  // Replaces the answer given in SetUp and must come before the screen opens. Unlike a failed
  // load, an empty list counts as a success, which openLoaded waits for.
  backend_.answerJson(kChart, successWith({}));
  AnalysisDetailsView* view = openLoaded();
  ASSERT_NE(view, nullptr);
  // Without any days the average is a plain 0.00 and the two date lines end after their label.
  EXPECT_EQ(lines(view), QStringList({"Total Days :  0", "Total calls :  0", "The average:  0.00",
                                      "The Maximum call : 0.0", "The Minimum call : 0.0",
                                      "The Maximum call at :  ", "The Minimum call at :  "}));
}

}  // namespace
