// The field-report author list and report grid against the fake backend: one
// card per author, the grid of the latest date and of a chosen one, the row
// menu on the own rows in the sorted order, edit and delete, loads answered
// out of order and the answers that end on the no-data picture.
#include <QJsonDocument>
#include <QTest>

#include "await.h"
#include "case_name.h"
#include "control/msl/field_by_name_con.h"
#include "control/msl/field_details_con.h"
#include "field_report_fixture.h"
#include "grid_taps.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/floating_buttons.h"
#include "model/design/survey_card_list.h"
#include "view/msl/field_by_name_view.h"
#include "view/msl/field_details_view.h"

namespace {

// Opens the real grid, so only the screens it leads to are replaced: home and the report form.
class FieldGridTest : public FieldReportTest {
 protected:
  QStringList standIns() const override { return {"/home", "/FieldReportFormView"}; }

  // Opening starts the loads, so a test has to script the dates and the details before calling
  // this. The arguments return in the checks: "Omar Saleh" as the title, 7 as the userID of each
  // request. A status other than the expected one is recorded as a failure, but the view is still
  // returned.
  FieldDetailsView* openGrid(StatusRequest expected = StatusRequest::success) {
    auto* view = open<FieldDetailsView>("/FieldDetailsView",
                                        QVariantMap{{"userID", "7"}, {"name", "Omar Saleh"}});
    EXPECT_TRUE(shows(view->handling(), expected));
    return view;
  }

  // The dates the grid was asked for, in order.
  QStringList askedDates() const {
    // Takes the date by position, not by key. A grid request reads dbName, date, userID, so index
    // 1 is the date; a new field placed before it would shift what this returns.
    QStringList asked;
    for (const FakeBackend::Request& request : backend_.requestsTo(kFieldDetails)) {
      asked << request.formFields().value(1).second;
    }
    return asked;
  }
};

class FieldAuthorListTest : public FieldReportTest {
 protected:
  // The grid is replaced here too, so a tap on an author ends on a page whose arguments can be
  // read.
  QStringList standIns() const override {
    return {"/home", "/FieldReportFormView", "/FieldDetailsView"};
  }
};

TEST_F(FieldAuthorListTest, ShowsEveryRowAndATapOpensThatAuthor) {
  // Authors 7, 12 and 7: the first and third rows share an author, yet each keeps its own card, so
  // the list has three titles and merges nothing.
  backend_.answerJson(
      kFieldByName,
      successWith({fieldRow(1, "2026-3-3", 7), fieldRow(2, "2026-3-4", 12, "Dr. X", "Mona Fadhil"),
                   fieldRow(3, "2026-3-5", 7)}));
  auto* list = open<FieldByNameView>("/FieldByNameView");
  ASSERT_TRUE(shows(list->handling(), StatusRequest::success));
  EXPECT_EQ(title(list), "Field Report");
  EXPECT_EQ(list->authors()->titles(), QStringList({"Omar Saleh", "Mona Fadhil", "Omar Saleh"}));
  EXPECT_EQ(bodiesTo(kFieldByName), QStringList({"dbName=DemoPharma"}));
  // The status can read success before the card exists, and the click below needs a real widget.
  ASSERT_TRUE(runUntil([&] { return list->authors()->cardForRow(1) != nullptr; }));

  QTest::mouseClick(list->authors()->cardForRow(1), Qt::LeftButton);
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // Row 1 is the second row, counting from zero. Its author id travels as the text "12" together
  // with the name, which are the two arguments the grid is opened with.
  EXPECT_EQ(standIn()->arguments.toMap(), QVariantMap({{"userID", "12"}, {"name", "Mona Fadhil"}}));
  backWith();

  ASSERT_NE(list->addButton(), nullptr);
  list->addButton()->click();
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // A new report opens the form without arguments; editing passes a map, and that is how the two
  // differ.
  EXPECT_FALSE(standIn()->arguments.isValid());
  // Replaced before going back, because returning with "done" loads the list again at once.
  backend_.answerJson(kFieldByName, successWith({}));
  backWith(QStringLiteral("done"));
  // The status is still success from the first load. Without waiting for the second request, the
  // next check could pass on the old state.
  ASSERT_TRUE(requestsReach(kFieldByName, 2));
  ASSERT_TRUE(shows(list->handling(), StatusRequest::success));
  ASSERT_TRUE(runUntil([&] { return list->authors()->count() == 0; }));
}

TEST_F(FieldAuthorListTest, AddButtonOnlyForMslStaff) {
  // Set before the screen opens. For this position the button is not created at all, so the check
  // is for null and not for a hidden widget.
  prefs().setString("position", "Team leader");
  backend_.answerJson(kFieldByName, successWith({fieldRow(1, "2026-3-3")}));
  auto* list = open<FieldByNameView>("/FieldByNameView");
  ASSERT_TRUE(shows(list->handling(), StatusRequest::success));
  EXPECT_EQ(list->addButton(), nullptr);
}

TEST_F(FieldGridTest, LatestDateFirstWithTheIdentifiersHidden) {
  backend_.answerJson(kFieldDates, fieldDates({"2026-4-2", "2026-3-17", "2026-3-3"}));
  backend_.answerJson(kFieldDetails, successWith({fieldRow(5, "2026-4-2")}));
  FieldDetailsView* view = openGrid();
  EXPECT_EQ(title(view), "Omar Saleh");
  EXPECT_EQ(bodiesTo(kFieldDates), QStringList({"dbName=DemoPharma&userID=7"}));
  // The date comes from the first entry of the date answer, which is the latest one here.
  EXPECT_EQ(bodiesTo(kFieldDetails), QStringList({"dbName=DemoPharma&date=2026-4-2&userID=7"}));
  EXPECT_EQ(view->dateChoice()->shownText(), "2026-4-2");
  const DataGridRowSource* source = view->grid()->source();
  QStringList columns;
  // The size of the list before each append is the index of the column being read: 0 for id, 1 for
  // date, and so on. Hidden columns are part of the source and count too, so the index stays in
  // step.
  for (const DataGridColumn& column : source->columns()) {
    columns << column.name + (column.shown ? "" : "(hidden)") + "=" +
                   source->text(0, static_cast<int>(columns.size()));
  }
  EXPECT_EQ(columns,
            QStringList({"id(hidden)=5", "date=2026-4-2", "medRepName=Rana Haddad",
                         "drName=Dr. Ali Hassan", "zone=البصرة", "region=Al-Ashar",
                         "items=Cardiolol 50 mg, Atorvex 20 mg", "notes=Asked for the leaflet.",
                         "evaluation=8", "userID(hidden)=7"}));

  // The entries are read from the open panel, and they must keep the order of the answer.
  DropDownPanel* panel = openMenu(view->dateChoice());
  ASSERT_NE(panel, nullptr);
  QStringList offered;
  for (int row = 0; row < panel->model()->rowCount(); ++row) {
    offered << panel->model()->index(row).data().toString();
  }
  EXPECT_EQ(offered, QStringList({"2026-4-2", "2026-3-17", "2026-3-3"}));
  view->dateChoice()->closeMenu();
}

TEST_F(FieldGridTest, MenuOnlyOnTheOwnRowsInTheSortedOrder) {
  // The ids 7, 12 and 120 are chosen so that 120 begins with 12: a comparison by prefix would give
  // the third row a menu as well.
  prefs().setString("id", "12");
  backend_.answerJson(kFieldDates, fieldDates({"2026-4-2"}));
  backend_.answerJson(kFieldDetails, successWith({fieldRow(1, "2026-4-2", 7, "Dr. Ali"),
                                                  fieldRow(2, "2026-4-2", 12, "Dr. Zaid"),
                                                  fieldRow(3, "2026-4-2", 120, "Dr. Basim")}));
  FieldDetailsView* view = openGrid();
  EXPECT_EQ(tapRow(view, 0, "drName"), nullptr);
  EXPECT_EQ(tapRow(view, 2, "drName"), nullptr);
  MslRowMenu* menu = tapRow(view, 1, "drName");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(entries(menu), QStringList({"Edit=1", "Delete=2"}));
  menu->close();

  // Sorting by doctor moves the own row, Dr. Zaid, from position 1 to 2 and puts Dr. Basim at 1. A
  // menu that looked up the tapped position in the unsorted rows would open at 1 and stay away at
  // 2.
  tapHeader(view->grid(), view->grid()->source()->columnIndex("drName"));
  ASSERT_EQ(shownCells(view->grid(), "drName"), QStringList({"Dr. Ali", "Dr. Basim", "Dr. Zaid"}));
  EXPECT_EQ(tapRow(view, 1, "drName"), nullptr);
  choose(tapRow(view, 2, "drName"), MslRowMenu::kDelete);
  EXPECT_TRUE(dialogShows("Are you sure to delete this Dr. Zaid?"));
  // The buttons are named against their texts: dialogCancel carries "Yes" and dialogOk carries
  // "No". Clicking dialogOk therefore declines, and the delete test below confirms with
  // dialogCancel.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  dialogButton("dialogOk")->click();
  // A request that must not happen needs time in which it could; checking at once would prove
  // little.
  runFor(200);
  EXPECT_TRUE(backend_.requestsTo(kFieldDelete).isEmpty());
}

TEST_F(FieldGridTest, EditOfAnOlderDateReloadsItAndDeleteReturnsToTheLatest) {
  backend_.answerJson(kFieldDates, fieldDates({"2026-4-2", "2026-3-3"}));
  // Every grid request gets this same row, whichever date it names. The rows therefore cannot tell
  // which date was loaded; askedDates() and the chooser's text do.
  backend_.answerJson(kFieldDetails, successWith({fieldRow(5, "2026-3-3")}));
  FieldDetailsView* view = openGrid();
  ASSERT_TRUE(pickEntry(view->dateChoice(), "2026-3-3"));
  ASSERT_TRUE(requestsReach(kFieldDetails, 2));
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));

  choose(tapRow(view, 0, "drName"), MslRowMenu::kEdit);
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  EXPECT_EQ(standIn()->arguments.toMap(), fieldEditArguments(5, "2026-3-3"));
  backWith(QStringLiteral("done"));
  ASSERT_TRUE(requestsReach(kFieldDetails, 3));
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  // The first load asks for the latest date, the pick for 2026-3-3, and the return from the edit
  // for 2026-3-3 again: an edit keeps the chosen date.
  EXPECT_EQ(askedDates(), QStringList({"2026-4-2", "2026-3-3", "2026-3-3"}));
  EXPECT_EQ(view->dateChoice()->shownText(), "2026-3-3");

  backend_.answerJson(kFieldDelete, statusOnly("success"));
  choose(tapRow(view, 0, "drName"), MslRowMenu::kDelete);
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  // This is the button that reads "Yes".
  dialogButton("dialogCancel")->click();
  EXPECT_TRUE(dialogShows("Success | The selection has been deleted"));
  EXPECT_EQ(bodiesTo(kFieldDelete), QStringList({"dbName=DemoPharma&fieldID=5"}));
  // The delete adds a fourth request, for the latest date instead of the chosen one. Nothing waits
  // between the dialog and this check, so the reload has to be sent by the time the dialog is
  // seen.
  EXPECT_EQ(askedDates(), QStringList({"2026-4-2", "2026-3-3", "2026-3-3", "2026-4-2"}));
  EXPECT_EQ(view->dateChoice()->shownText(), "2026-4-2");
}

TEST_F(FieldGridTest, OnlyTheLatestChoiceIsShownWhenAnswersComeOutOfOrder) {
  backend_.answerJson(kFieldDates, fieldDates({"2026-4-2", "2026-3-17", "2026-3-3"}));
  backend_.answerJson(kFieldDetails, successWith({fieldRow(1, "2026-4-2")}));
  FieldDetailsView* view = openGrid();
  // The row id marks the answer, so the id left in the grid tells which one won.
  const auto answerFor = [](int id, const char* date, int delayMs) {
    return FakeBackend::Answer{
        .body = QJsonDocument(successWith({fieldRow(id, date)})).toJson(QJsonDocument::Compact),
        .delayMs = delayMs};
  };
  // Queued only after the grid has opened, or the first load would use up an answer. The queue is
  // served in request order: 2026-3-17 gets id 2 after 600 ms, 2026-3-3 gets id 3 at once, so the
  // older choice is answered last.
  backend_.enqueue(kFieldDetails, answerFor(2, "2026-3-17", 600));
  backend_.enqueue(kFieldDetails, answerFor(3, "2026-3-3", 0));
  ASSERT_TRUE(pickEntry(view->dateChoice(), "2026-3-17"));
  // The second pick waits until the first request is out, which keeps each queued answer paired
  // with its date.
  ASSERT_TRUE(requestsReach(kFieldDetails, 2));
  ASSERT_TRUE(pickEntry(view->dateChoice(), "2026-3-3"));
  ASSERT_TRUE(requestsReach(kFieldDetails, 3));
  // Waits for the slow answer as well; before it has arrived, the grid would show id 3 even if
  // late answers were not ignored.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_EQ(view->handling()->statusRequest(), StatusRequest::success);
  EXPECT_EQ(shownCells(view->grid(), "id"), QStringList({"3"}));
  EXPECT_EQ(view->dateChoice()->shownText(), "2026-3-3");
}

// One way for a load to end without data: the script sets up the backend, and asked lists the
// dates the grid may request, empty if it must not ask.
struct FieldNoDataCase {
  const char* what;
  std::function<void(FakeBackend&)> script;
  QStringList asked;  // the grid requests
};

class FieldNoData : public FieldGridTest, public ::testing::WithParamInterface<FieldNoDataCase> {};

TEST_P(FieldNoData, EndsOnThePictureWithoutTheDateChooser) {
  // Runs before the view opens, since opening already sends the requests.
  GetParam().script(backend_);
  FieldDetailsView* view = openGrid(StatusRequest::fail);
  EXPECT_EQ(pictureOn(view->handling()), ":/assets/img/No_data.png");
  // The failure can show while a request is still running. Waiting for the backend to fall idle
  // makes the list of dates final and shows that no later answer changed the status.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_EQ(askedDates(), GetParam().asked);
  EXPECT_EQ(view->handling()->statusRequest(), StatusRequest::fail);
  EXPECT_FALSE(view->dateChoice()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldNoData,
    ::testing::Values(
        FieldNoDataCase{"no answer to the dates",
                        [](FakeBackend& backend) {
                          // With no answer to the dates, the grid still sends one request, with
                          // the text "No Data" in place of a date, so the details need an answer
                          // as well.
                          backend.drop(FieldReportTest::kFieldDates);
                          backend.answerJson(FieldReportTest::kFieldDetails, statusOnly("fail"));
                        },
                        {"No Data"}},
        FieldNoDataCase{"dates refused",
                        [](FakeBackend& backend) {
                          backend.answerJson(FieldReportTest::kFieldDates, statusOnly("fail"));
                          backend.answerJson(FieldReportTest::kFieldDetails, statusOnly("fail"));
                        },
                        {"No Data"}},
        FieldNoDataCase{"success without dates",
                        [](FakeBackend& backend) {
                          // Unlike a refusal, a successful but empty date list stops the load
                          // before any grid request.
                          backend.answerJson(FieldReportTest::kFieldDates, successWith({}));
                        },
                        {}},
        FieldNoDataCase{"a date row without its date",
                        [](FakeBackend& backend) {
                          // The value sits under the key "date", which is not the one the date
                          // reader looks for, so the row counts as unreadable and no grid request
                          // follows.
                          backend.answerJson(FieldReportTest::kFieldDates,
                                             successWith({QJsonObject{{"date", "2026-4-2"}}}));
                        },
                        {}},
        FieldNoDataCase{"a report row the reader refuses",
                        [](FakeBackend& backend) {
                          // The evaluation is sent as the text "8". One refused row fails the
                          // whole answer: the sound row 1 is not shown either.
                          QJsonObject broken = fieldRow(2, "2026-4-2");
                          broken["field_evaluation"] = "8";
                          backend.answerJson(FieldReportTest::kFieldDates,
                                             fieldDates({"2026-4-2"}));
                          backend.answerJson(FieldReportTest::kFieldDetails,
                                             successWith({fieldRow(1, "2026-4-2"), broken}));
                        },
                        {"2026-4-2"}}),
    CaseName{});

TEST_F(FieldGridTest, ADateListThatCannotBeReadSaysSoAndOffersNothing) {
  backend_.answerJson(kFieldDates, fieldDates({"2026-4-2"}));
  backend_.answerJson(kFieldDetails, successWith({fieldRow(5, "2026-4-2")}));
  FieldDetailsView* view = openGrid();
  // Two shapes of failure under a success status: data that is text instead of a list, and a list
  // whose row lacks the expected key.
  const QJsonObject unreadable[] = {
      QJsonObject{{"status", "success"}, {"data", "2026-4-2"}},
      successWith({QJsonObject{{"other", 1}}}),
  };
  for (const QJsonObject& answer : unreadable) {
    // Emptied each round, so the comparison below demands exactly one message per answer.
    snacks_.clear();
    backend_.answerJson(kFieldDates, answer);
    EXPECT_TRUE(awaitTask(view->controller()->getDateGroup("")).isEmpty());
    EXPECT_EQ(snacks_, QStringList{"An unexpected error occurred. Please try again later."});
  }
}

}  // namespace
