// The activity grid against the fake backend: its cells and totals, the row
// menu of an own row in the sorted order, edit, delete and add.
#include "case_name.h"
#include "control/msl/activity_details_con.h"
#include "grid_taps.h"
#include "model/design/floating_buttons.h"
#include "msl_fixture.h"
#include "view/msl/activity_details_view.h"

namespace {

class ActivityGridTest : public MslTest {
 protected:
  QStringList standIns() const override { return {"/home", "/ActivityFormView"}; }

  // The answer for kActivities must be set before this call, because opening the view loads the
  // rows. It uses EXPECT since a function that returns a value cannot use ASSERT; the view is
  // returned even when loading failed.
  ActivityDetailsView* openGrid() {
    auto* view = open<ActivityDetailsView>("/ActivityDetailsView");
    EXPECT_TRUE(shows(view->handling(), StatusRequest::success));
    return view;
  }

};

struct TotalsCase {
  const char* what;
  QStringList types;
  const char* totals;
};

class ActivityTotals : public ActivityGridTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(ActivityTotals, CountTheRowsAndSumTheHelpers) {
  QJsonArray rows;
  for (const QString& type : GetParam().types) {
    // Identifiers count from 1, as the size is read before the row is appended.
    rows.append(activityRow(static_cast<int>(rows.size()) + 1, type));
  }
  backend_.answerJson(kActivities, successWith(rows));
  ActivityDetailsView* view = openGrid();
  EXPECT_EQ(view->grid()->summaryText(0), GetParam().totals);
  EXPECT_EQ(view->grid()->source()->rowCount(), GetParam().types.size());
}

// With no rows the count shows 0 but both sums stay blank. In the second case three RTD and two
// Event rows give 5, 3 and 2. The two spaces before "Event" are part of the expected text.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ActivityTotals,
    ::testing::Values(TotalsCase{"no rows", {}, "Total Activity: 0, RTD: ,  Event: "},
                      TotalsCase{"three rtd two events",
                                 {"RTD", "Event", "RTD", "Event", "RTD"},
                                 "Total Activity: 5, RTD: 3,  Event: 2"}),
    CaseName{});

TEST_F(ActivityGridTest, CellsShowTheRecordWithTheIdentifiersHidden) {
  backend_.answerJson(kActivities, successWith({activityRow(12, "RTD", 7)}));
  ActivityDetailsView* view = openGrid();
  const DataGridRowSource* source = view->grid()->source();
  QStringList columns;
  for (const DataGridColumn& column : source->columns()) {
    // The list's size before the append is the index of the current column, so the name and the
    // cell text stay in step.
    columns << column.name + (column.shown ? "" : "(hidden)") + "=" +
                   source->text(0, columns.size());
  }
  EXPECT_EQ(columns,
            QStringList({"id(hidden)=12", "date=2026-3-5", "type=RTD", "name=Round table",
                         "gove=البصرة", "location=Basra Teaching Hospital", "rtdHelper(hidden)=1",
                         "eventHelper(hidden)=0", "by=Omar Saleh", "byID(hidden)=7"}));
  EXPECT_EQ(title(view), "Activity Details");
}

TEST_F(ActivityGridTest, SortedTapEditsThatRowAndOnlyASaveReloads) {
  // The dates are out of order on purpose: sorted, the rows have identifiers 2, 3 and 1. A tap on
  // shown row 0 must therefore edit activity 2; a grid that ignored the sorting would send
  // activity 1.
  backend_.answerJson(kActivities, successWith({activityRow(1, "Event", 7, "2026-3-5", "Third"),
                                                activityRow(2, "RTD", 7, "2026-1-14", "First"),
                                                activityRow(3, "Event", 7, "2026-2-3", "Second")}));
  ActivityDetailsView* view = openGrid();
  tapHeader(view->grid(), view->grid()->source()->columnIndex("date"));
  ASSERT_EQ(shownCells(view->grid(), "name"), QStringList({"First", "Second", "Third"}));

  MslRowMenu* menu = tapRow(view, 0);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(entries(menu), QStringList({"Edit=1", "Delete=2"}));
  choose(menu, MslRowMenu::kEdit);
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  const QVariantMap edit = standIn()->arguments.toMap();
  QStringList values;
  for (const char* key : {"isEdit", "activityID", "date", "type", "name", "gove", "location",
                          "rtdHelper", "eventHelper"}) {
    values << QString::fromLatin1(key) + "=" + edit.value(key).toString();
  }
  EXPECT_EQ(values, QStringList({"isEdit=true", "activityID=2", "date=2026-1-14", "type=RTD",
                                 "name=First", "gove=البصرة", "location=Basra Teaching Hospital",
                                 "rtdHelper=1", "eventHelper=0"}));
  // Together with the values above, this shows that no further key is passed.
  EXPECT_EQ(edit.size(), 9);

  backWith();  // cancelled: no reload
  // Allows time for an unwanted reload; the count of 1 is the load from opening the grid.
  runFor(200);
  EXPECT_EQ(backend_.requestsTo(kActivities).size(), 1);

  choose(tapRow(view, 0), MslRowMenu::kEdit);
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // "done" is the result the form closes with after a successful save, and it is what sets off the
  // second load.
  backWith(QStringLiteral("done"));
  EXPECT_TRUE(requestsReach(kActivities, 2));
  EXPECT_TRUE(shows(view->handling(), StatusRequest::success));
}

TEST_F(ActivityGridTest, DeleteAsksFirstAndReloadsOnlyAfterSuccess) {
  backend_.answerJson(kActivities, successWith({activityRow(4, "RTD", 7)}));
  ActivityDetailsView* view = openGrid();

  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(dialogShows("Are you sure to delete this Round table?"));
  // The button names and their texts are crossed: dialogCancel says "Yes" and deletes, dialogOk
  // says "No" and keeps the row. The clicks below follow the texts.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  dialogButton("dialogOk")->click();
  runFor(200);
  EXPECT_TRUE(backend_.requestsTo(kActivityDelete).isEmpty());

  // A refused delete must stay silent and leave the rows as loaded, so the dialog text is empty
  // and the load count is still 1.
  backend_.answerJson(kActivityDelete, statusOnly("fail"));
  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  dialogButton("dialogCancel")->click();
  ASSERT_TRUE(requestsReach(kActivityDelete, 1));
  runFor(200);
  EXPECT_EQ(dialogTexts(), "");
  EXPECT_EQ(backend_.requestsTo(kActivities).size(), 1);

  backend_.answerJson(kActivityDelete, statusOnly("success"));
  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  dialogButton("dialogCancel")->click();
  EXPECT_TRUE(dialogShows("The selection has been deleted"));
  // Takes the last body because the refused attempt was recorded too.
  EXPECT_EQ(bodiesTo(kActivityDelete).last(), "dbName=DemoPharma&activityID=4");
  EXPECT_EQ(backend_.requestsTo(kActivities).size(), 2);
}

TEST_F(ActivityGridTest, DeleteAnsweredAfterTheScreenWentShowsNothing) {
  backend_.answerJson(kActivities, successWith({activityRow(4, "RTD", 7)}));
  ActivityDetailsView* view = openGrid();
  // The delay of 400 ms leaves time to go back to the home route while the delete is still
  // unanswered.
  backend_.answer(kActivityDelete, {.body = R"({"status":"success"})", .delayMs = 400});
  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  dialogButton("dialogCancel")->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  backWith();
  ASSERT_TRUE(runUntil([&] { return navigator_->currentRoute() == "/home"; }));
  // Without this wait the test could end before the answer arrives and prove nothing. The pause
  // after it gives a late dialog time to show.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(200);
  EXPECT_FALSE(navigator_->isDialogOnTop());
}

TEST_F(ActivityGridTest, AddOpensTheEmptyFormAndASaveReloads) {
  backend_.answerJson(kActivities, successWith({}));
  ActivityDetailsView* view = openGrid();
  ASSERT_NE(view->addButton(), nullptr);
  view->addButton()->click();
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // Invalid arguments mean that none were passed, which is how the form is opened for a new
  // activity.
  EXPECT_FALSE(standIn()->arguments.isValid());
  backWith(QStringLiteral("done"));
  EXPECT_TRUE(requestsReach(kActivities, 2));
}

TEST_F(ActivityGridTest, RowTheReaderRefusesEndsOnTheNoDataPicture) {
  QJsonObject broken = activityRow(1, "RTD");
  // One null author identifier is enough: the other row is sound, yet the whole answer is refused
  // and no partial grid is shown.
  broken["activity_by_id"] = QJsonValue::Null;
  backend_.answerJson(kActivities, successWith({activityRow(2, "RTD"), broken}));
  // Opened directly, since openGrid expects the load to succeed.
  auto* view = open<ActivityDetailsView>("/ActivityDetailsView");
  ASSERT_TRUE(shows(view->handling(), StatusRequest::fail));
  EXPECT_EQ(pictureOn(view->handling()), ":/assets/img/No_data.png");
}

}  // namespace
