// The MSL grids and lists: their number columns sort as numbers, both ways,
// whatever order the backend sends; a delete answered after its screen went
// reloads nothing.
#include "case_name.h"
#include "field_report_fixture.h"
#include "grid_taps.h"
#include "training_fixture.h"
#include "view/msl/training_record_card.h"
#include "view/msl/view_training_more_details_view.h"
#include "widgets/card_list.h"
#include "widgets/data_grid.h"

namespace {

// Runs two test bodies over tables of cases, so that several screens must behave alike. A case
// carries the route, the canned answers and the names that differ from screen to screen; the body
// installs the answers, opens the page, waits for it to load and then acts on it. The first body
// taps a column header twice and reads the order of the cells. The second confirms a delete whose
// answer is slow, leaves the page before it comes, and then counts the requests for the list.
struct NumberSortCase {
  const char* what;
  const char* route;
  QVariantMap arguments;
  std::function<QJsonObject(int id)> row;  // a row the backend sends
  const char* member;                      // the row's number
  // Installs every answer the screen needs, which can be more than the rows themselves.
  std::function<void(FakeBackend&, const QJsonArray& rows)> answer;
  // The grid's own name for the column, such as aTotal for the backend's assessment_total.
  const char* column;
};

class MslNumberSort : public FieldReportTest, public ::testing::WithParamInterface<NumberSortCase> {};

TEST_P(MslNumberSort, HeaderTapsOrderTheNumbers) {
  const NumberSortCase& c = GetParam();
  QJsonArray rows;
  // The numbers arrive in neither order, and 10 tells numbers from text: sorted as text they would
  // read 1, 10, 2, 7.
  for (int number : {7, 10, 1, 2}) {
    QJsonObject row = c.row(static_cast<int>(rows.size()) + 1);
    row[c.member] = number;
    rows.append(row);
  }
  // Has to come before open(), since the screen asks for its list once it is opened.
  c.answer(backend_, rows);
  auto* page = open<QWidget>(c.route, c.arguments);
  ASSERT_NE(page, nullptr);
  DataGrid* grid = nullptr;
  // Looks the grid up anew each time, as the grid, its source and the rows may come one after
  // another; with fewer than 4 rows the taps would sort an incomplete list.
  ASSERT_TRUE(runUntil([&] {
    grid = page->findChild<DataGrid*>();
    return grid && grid->source() && grid->source()->rowCount() == 4;
  }));
  const int column = grid->source()->columnIndex(c.column);
  tapHeader(grid, column);
  EXPECT_EQ(shownCells(grid, c.column), QStringList({"1", "2", "7", "10"}));
  tapHeader(grid, column);
  EXPECT_EQ(shownCells(grid, c.column), QStringList({"10", "7", "2", "1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    MslNumberSort,
    ::testing::Values(NumberSortCase{"total score",
                                     "/AssessmentDetailsView",
                                     {},
                                     [](int id) { return assessmentRow(id, "Rana Haddad"); },
                                     "assessment_total",
                                     [](FakeBackend& backend, const QJsonArray& rows) {
                                       // The one quartile listed is the default quartile of
                                       // assessmentRow(), so the choice and the rows agree.
                                       backend.answerJson(MslTest::kQuartiles,
                                                          quartiles({"Q1, 2026"}));
                                       backend.answerJson(MslTest::kAssessments, successWith(rows));
                                     },
                                     "aTotal"},
                      NumberSortCase{"evaluation",
                                     "/FieldDetailsView",
                                     {{"userID", "7"}, {"name", "Omar Saleh"}},
                                     [](int id) { return fieldRow(id, "2026-4-2"); },
                                     "field_evaluation",
                                     [](FakeBackend& backend, const QJsonArray& rows) {
                                       backend.answerJson(FieldReportTest::kFieldDates,
                                                          fieldDates({"2026-4-2"}));
                                       backend.answerJson(FieldReportTest::kFieldDetails,
                                                          successWith(rows));
                                     },
                                     "evaluation"}),
    CaseName{});

struct LateDeleteCase {
  const char* what;
  const char* route;
  QVariantMap arguments;
  std::function<void(FakeBackend&)> answer;  // the screen's list, one own row
  // Its requests are counted to detect a reload; for a screen with two endpoints it is the one of
  // the choices, such as the quartiles.
  const char* list;                          // the endpoint of the list
  const char* remove;                        // the endpoint of the delete
  // Asks to delete the first row; false when it offers no way to.
  std::function<bool(QWidget* page)> askToDelete;
};

// deleteFromGrid() is public and static so that the table below can take its address as a plain
// function.
class MslLateDelete : public FieldReportTest, public ::testing::WithParamInterface<LateDeleteCase> {
 public:
  // Taps the first row of the page's grid and chooses "Delete" in its menu.
  static bool deleteFromGrid(QWidget* page) {
    DataGrid* grid = page->findChild<DataGrid*>();
    if (!runUntil([&] { return grid && grid->source() && grid->source()->rowCount() > 0; })) {
      return false;
    }
    int column = 0;
    // Skips hidden columns, which have no cell to tap: if columns 0 and 1 are hidden, column 2 is
    // tapped. At least one column must be shown, as the loop has no other end.
    while (!grid->source()->columns()[column].shown) {
      ++column;
    }
    tapCell(grid, 0, column);
    MslRowMenu* menu = nullptr;
    if (!runUntil([&] { return (menu = shownMslRowMenu(page)) != nullptr; }, 400)) {
      return false;
    }
    menu->entry(MslRowMenu::kDelete)->trigger();
    menu->close();
    return true;
  }
};

TEST_P(MslLateDelete, ReloadsNothingOnceItsScreenWent) {
  const LateDeleteCase& c = GetParam();
  c.answer(backend_);
  // The delay keeps the delete unanswered while the test waits for the dialog to close and leaves
  // the page.
  backend_.answer(c.remove, {.body = R"({"status":"success"})", .delayMs = 400});
  auto* page = open<QWidget>(c.route, c.arguments);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(requestsReach(c.list, 1));
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // Gives follow-up requests of the first load time to start, so that they count in the baseline
  // and not as a reload.
  runFor(100);
  const qsizetype loads = backend_.requestsTo(c.list).size();
  ASSERT_TRUE(c.askToDelete(page));
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  dialogButton("dialogCancel")->click();  // "Yes"
  ASSERT_TRUE(requestsReach(c.remove, 1));
  // The dialog has to be gone first, so that the step back leaves the page itself.
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  backWith();
  // The delayed answer to the delete arrives during this wait, with its page already left.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // A reload would start after that answer, so it gets time to show up before the requests are
  // counted.
  runFor(300);
  EXPECT_EQ(backend_.requestsTo(c.list).size(), loads);
  // Nor may the outcome be announced on top of the page that is now shown.
  EXPECT_FALSE(navigator_->isDialogOnTop());
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    MslLateDelete,
    ::testing::Values(
        LateDeleteCase{"activity",
                       "/ActivityDetailsView",
                       {},
                       [](FakeBackend& backend) {
                         // Author id 7 is the signed-in MSL; a row of someone else would offer no
                         // menu to delete from.
                         backend.answerJson(MslTest::kActivities,
                                            successWith({activityRow(4, "RTD", 7)}));
                       },
                       MslTest::kActivities,
                       MslTest::kActivityDelete,
                       &MslLateDelete::deleteFromGrid},
        LateDeleteCase{"assessment",
                       "/AssessmentDetailsView",
                       {},
                       [](FakeBackend& backend) {
                         backend.answerJson(MslTest::kQuartiles, quartiles({"Q1, 2026"}));
                         backend.answerJson(MslTest::kAssessments,
                                            successWith({assessmentRow(1, "Rana Haddad")}));
                       },
                       MslTest::kQuartiles,
                       MslTest::kAssessmentDelete,
                       &MslLateDelete::deleteFromGrid},
        LateDeleteCase{"field report",
                       "/FieldDetailsView",
                       {{"userID", "7"}, {"name", "Omar Saleh"}},
                       [](FakeBackend& backend) {
                         backend.answerJson(FieldReportTest::kFieldDates, fieldDates({"2026-4-2"}));
                         backend.answerJson(FieldReportTest::kFieldDetails,
                                            successWith({fieldRow(1, "2026-4-2")}));
                       },
                       FieldReportTest::kFieldDates,
                       FieldReportTest::kFieldDelete,
                       &MslLateDelete::deleteFromGrid},
        LateDeleteCase{"training record",
                       "/ViewTrainingMoreDetailsView",
                       {{"userID", "41"}, {"name", "Rana Haddad"}},
                       [](FakeBackend& backend) {
                         backend.answerJson(TrainingTest::kRecords,
                                            successWith({trainingRow(3, "Rana Haddad")}));
                       },
                       TrainingTest::kRecords,
                       TrainingTest::kTrainingDelete,
                       [](QWidget* page) {
                         // This screen lists cards with a delete button of their own, so there is
                         // no row menu to go through. A page of another type makes the cast null,
                         // and the wait then ends in false.
                         auto* view = qobject_cast<ViewTrainingMoreDetailsView*>(page);
                         TrainingRecordCard* card = nullptr;
                         if (!runUntil([&] {
                               return view && (card = static_cast<TrainingRecordCard*>(
                                                   view->cards()->cardForRow(0))) != nullptr;
                             })) {
                           return false;
                         }
                         card->deleteButton()->click();
                         return true;
                       }}),
    CaseName{});

}  // namespace
