// The training lists against the fake backend: the training record, the
// trainee list with its search, one trainee's records with edit and delete,
// the summary and its preparation, and who sees the buttons that change
// trainings.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "card_taps.h"
#include "case_name.h"
#include "control/msl/training_data_con.h"
#include "control/msl/training_more_details_con.h"
#include "control/msl/training_summary.h"
#include "control/msl/view_training_details_con.h"
#include "model/class/training_data_model.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/floating_buttons.h"
#include "training_fixture.h"
#include "view/msl/training_data_view.h"
#include "view/msl/training_record_card.h"
#include "view/msl/view_training_details_view.h"
#include "view/msl/view_training_more_details_view.h"
#include "view/report/survey_list.h"
#include "widgets/card_list.h"
#include "widgets/plain_text.h"

namespace {

// ---- the record ----

struct TrainingRowCase {
  const char* what;
  const char* key;
  // A value of QJsonValue::Undefined stands for a key that is absent altogether, which is a
  // different case from a key present with null.
  QJsonValue value;
  bool read;
};

class TrainingRowReading : public ::testing::TestWithParam<TrainingRowCase> {};

// Each case changes a single key of the row that trainingRow builds, so a refusal points at that
// key.
TEST_P(TrainingRowReading, TakesTheRowOrRefusesIt) {
  QJsonObject row = trainingRow(3, "Rana Haddad");
  if (GetParam().value.isUndefined()) {
    row.remove(GetParam().key);
  } else {
    row.insert(GetParam().key, GetParam().value);
  }
  // A refused row has to throw RequestError. The return matters, since the checks below read the
  // same row again and would fail on the exception.
  if (!GetParam().read) {
    EXPECT_THROW(TrainingDataModel::fromJson(row), RequestError);
    return;
  }
  const TrainingDataModel training = TrainingDataModel::fromJson(row);
  // The readable cases both spell 2026-03-16 09:05, so one pair of expectations serves them. A
  // readable case with another time would need expected values of its own.
  EXPECT_EQ(training.trainingTimestamp.date(), QDate(2026, 3, 16));
  EXPECT_EQ(training.trainingTimestamp.time(), QTime(9, 5));
  // Writing the record and reading it back has to give an equal record, so toJson must produce the
  // key names, types and timestamp form that fromJson accepts.
  EXPECT_EQ(TrainingDataModel::fromJson(training.toJson()), training);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingRowReading,
    ::testing::Values(
        TrainingRowCase{"blank between date and time", "training_timestamp", "2026-03-16 09:05:00",
                        true},
        TrainingRowCase{"iso with T", "training_timestamp", "2026-03-16T09:05:00", true},
        TrainingRowCase{"no date", "training_timestamp", "16/03/2026 09:05", false},
        TrainingRowCase{"missing trainer", "training_trainer", QJsonValue::Undefined, false},
        TrainingRowCase{"null name", "training_name", QJsonValue::Null, false},
        TrainingRowCase{"evaluation as text", "training_evaluation", "8", false},
        TrainingRowCase{"fractional id", "training_id", 3.5, false}),
    CaseName{});

// ---- the summary's preparation ----

TEST(TrainingSummaryPreparation, CountsInOrderOfFirstOccurrence) {
  // The counts keep the order in which a text first appears and are not sorted. The items are
  // Zeta, Alpha, Zeta, Beta, Alpha, Zeta, so Zeta leads with 3, then Alpha with 2 and Beta with 1;
  // a container sorted by key would put Alpha first and fail here.
  const TrainingSummary summary =
      prepareTrainingSummary({{"concatenated_type", "Training, Role Play, Training"},
                              {"concatenated_item", "Zeta, Alpha, Zeta, Beta, Alpha, Zeta"},
                              {"average_evaluation", QJsonValue::Null}});
  EXPECT_EQ(summary.typeCounts, (QList<TextCount>{{"Training", 2}, {"Role Play", 1}}));
  // The unique text holds each counted text once, joined with ", " in the same order as the
  // counts.
  EXPECT_EQ(summary.uniqueConcatenatedType, "Training, Role Play");
  EXPECT_EQ(summary.itemCounts, (QList<TextCount>{{"Zeta", 3}, {"Alpha", 2}, {"Beta", 1}}));
  EXPECT_EQ(summary.uniqueConcatenatedItem, "Zeta, Alpha, Beta");
  // A null average is turned into the number 0.0 during preparation, so later code has a number to
  // work with; the average line then prints it as N/A.
  EXPECT_EQ(summary.averageEvaluation, QJsonValue(0.0));
  // Split at ", " as written: a comma without its blank stays inside a text.
  EXPECT_EQ(countInFirstOrder("A,B, A,B"), (QList<TextCount>{{"A,B", 2}}));
}

TEST(TrainingSummaryPreparation, RefusesKindsOrItemsThatAreNoText) {
  // The rows in turn lack the kinds, give the items as a number and give the kinds as null. Each
  // has to throw rather than pass as an empty text with no counts.
  for (const QJsonObject& row :
       {QJsonObject{{"concatenated_item", "A"}},
        QJsonObject{{"concatenated_type", "Training"}, {"concatenated_item", 3}},
        QJsonObject{{"concatenated_type", QJsonValue::Null}, {"concatenated_item", "A"}}}) {
    EXPECT_THROW(prepareTrainingSummary(row), RequestError);
  }
}

struct TrainingAverageCase {
  const char* what;
  // A JSON value and not a double, because the cases include text and null beside plain numbers.
  QJsonValue average;
  const char* line;
};

class AverageLine : public ::testing::TestWithParam<TrainingAverageCase> {};

// Each value goes through both steps, the preparation and then the line. The text "7.5000" has to
// end as the same "7.50/ 10" as the number 7.5, while null, 0, -3 and "abc" give N/A. The "/ 10"
// follows in either case.
TEST_P(AverageLine, TwoDecimalsAboveZeroElseNA) {
  const TrainingSummary summary =
      prepareTrainingSummary({{"concatenated_type", "Role Play"},
                              {"concatenated_item", "A"},
                              {"average_evaluation", GetParam().average}});
  EXPECT_EQ(averageEvaluationLine(summary.averageEvaluation), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         AverageLine,
                         ::testing::Values(TrainingAverageCase{"number", 7.5, "7.50/ 10"},
                                           TrainingAverageCase{"decimal text", "7.5000",
                                                               "7.50/ 10"},
                                           TrainingAverageCase{"whole number", 8, "8.00/ 10"},
                                           TrainingAverageCase{"null", QJsonValue::Null, "N/A/ 10"},
                                           TrainingAverageCase{"zero", 0, "N/A/ 10"},
                                           TrainingAverageCase{"no number", "abc", "N/A/ 10"},
                                           TrainingAverageCase{"negative", -3, "N/A/ 10"}),
                         CaseName{});

// ---- the screens ----

class TrainingListsTest : public TrainingTest {
 protected:
  QStringList standIns() const override {
    return {"/home", "/MSLTrainingFormView", "/ViewTrainingDetailsView"};
  }

  void SetUp() override {
    TrainingTest::SetUp();
    // The first number is the training id and the last one the user id, so Ali Hassan is training
    // 8 of user 42. Tests rely on these ids and on the order of the rows, which the unfiltered
    // list repeats.
    backend_.answerJson(kTrainees, successWith({trainingRow(3, "Rana Haddad", 41),
                                                trainingRow(5, "Zahraa Mahdi", 46),
                                                trainingRow(8, "Ali Hassan", 42)}));
  }

  // The check is an EXPECT because GoogleTest's ASSERT macros need a function that returns void.
  // After a failed load the test is marked as failed but still gets the view and runs on.
  TrainingDataView* openTrainees() {
    auto* view = open<TrainingDataView>("/TrainingDataView");
    EXPECT_TRUE(shows(view->handling(), StatusRequest::success));
    return view;
  }

  // The text goes in through key events, as from a user, after the old text is selected and
  // deleted. With an empty text nothing is typed after the Backspace, so the field ends up empty.
  static void search(TrainingDataView* view, const QString& text) {
    QLineEdit* edit = view->searchField()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // Real records screens (the list's stand-ins are not wanted there).
  ViewTrainingMoreDetailsView* openRecords(const char* position = "MSL") {
    // The position is stored before the screen opens, because the cards get their buttons
    // according to it. The default "MSL" gives the edit and delete buttons that most callers
    // click.
    prefs().setString("position", position);
    // A new object for each opening, so nothing recorded for an earlier one is left in it.
    outcome_ = std::make_shared<RouteOutcome>();
    return openRecording<ViewTrainingMoreDetailsView>(
        "/ViewTrainingMoreDetailsView", outcome_,
        QVariantMap{{"userID", "41"}, {"name", "Rana Haddad"}});
  }

  static TrainingRecordCard* recordCard(ViewTrainingMoreDetailsView* view, int row) {
    // The cast is unchecked and relies on this list holding TrainingRecordCard widgets only. A
    // null card stays null through the cast, so a caller can still test for it.
    return static_cast<TrainingRecordCard*>(view->cards()->cardForRow(row));
  }

  std::shared_ptr<RouteOutcome> outcome_;
};

struct TrainingSearchCase {
  const char* what;
  const char* text;
  QStringList shown;
};

class TraineeSearch : public TrainingListsTest,
                      public ::testing::WithParamInterface<TrainingSearchCase> {};

// The search finds its text anywhere in the name. "Ha" matches Haddad and Hassan but not Zahraa
// Mahdi, where "h" is followed by "r" and "d", never by "a".
TEST_P(TraineeSearch, FoldsCaseOnBothSides) {
  TrainingDataView* view = openTrainees();
  search(view, GetParam().text);
  EXPECT_EQ(view->list()->titles(), GetParam().shown);
  EXPECT_EQ(view->showsNoTrainee(), GetParam().shown.isEmpty());
  // Without a match the picture stands in the list's place under the search field.
  EXPECT_TRUE(view->searchField()->isVisible());
  // Folding the case is for the comparison only: after "HADDAD" the field still reads "HADDAD".
  EXPECT_EQ(view->searchField()->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    TraineeSearch,
    ::testing::Values(
        TrainingSearchCase{"lower case", "rana", {"Rana Haddad"}},
        TrainingSearchCase{"upper case", "HADDAD", {"Rana Haddad"}},
        TrainingSearchCase{"inside names", "Ha", {"Rana Haddad", "Ali Hassan"}},
        TrainingSearchCase{"empty", "", {"Rana Haddad", "Zahraa Mahdi", "Ali Hassan"}},
        TrainingSearchCase{"no match", "xyz", {}}),
    CaseName{});

TEST_F(TrainingListsTest, AReloadShowsEveryTraineeWhateverTheSearchHolds) {
  TrainingDataView* view = openTrainees();
  search(view, "zah");
  ASSERT_EQ(view->list()->titles(), QStringList({"Zahraa Mahdi"}));

  // A saved new training reloads with the search text left as it was.
  view->addButton()->click();
  ASSERT_NE(standIn(), nullptr);
  // The result "done" tells the list that something was saved and makes it load again; going back
  // without a result does not.
  backWith(QStringLiteral("done"));
  // The first request came from opening the screen, so the reload is the second.
  ASSERT_TRUE(requestsReach(kTrainees, 2));
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  EXPECT_EQ(view->searchField()->text(), "zah");
  // The text "zah" would leave one name, yet all three are listed: loading replaces the filtered
  // list, and the filter works again only when the text changes.
  EXPECT_EQ(view->list()->titles(), QStringList({"Rana Haddad", "Zahraa Mahdi", "Ali Hassan"}));

  // The clear button empties the search and loads again.
  view->findChild<QToolButton*>("clearTrainingSearch")->click();
  ASSERT_TRUE(requestsReach(kTrainees, 3));
  EXPECT_EQ(view->searchField()->text(), "");
  // The request carries the database name alone. The search text is not sent, since the filtering
  // happens in the screen.
  EXPECT_EQ(bodiesTo(kTrainees).last(), "dbName=DemoPharma");
}

TEST_F(TrainingListsTest, AClosedFormWithoutASaveLoadsNothing) {
  TrainingDataView* view = openTrainees();
  view->addButton()->click();
  ASSERT_NE(standIn(), nullptr);
  backWith();
  // There is no event to wait for when nothing should happen, so the test lets some time pass and
  // then counts. The one request left is that of the opening.
  runFor(200);
  EXPECT_EQ(backend_.requestsTo(kTrainees).size(), 1);
}

TEST_F(TrainingListsTest, ATraineeOpensItsSummary) {
  TrainingDataView* view = openTrainees();
  search(view, "ali");
  // After the search, row 0 is Ali Hassan, who came third in the answer. The tap has to look the
  // row up in the filtered list; taken from the full list it would open Rana Haddad.
  ASSERT_TRUE(tapCardListRow(view->list(), 0));
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  EXPECT_EQ(navigator_->currentRoute(), "/ViewTrainingDetailsView");
  // The id handed on is the user id 42, not the training id 8 of the same row.
  EXPECT_EQ(standIn()->arguments.toMap(), (QVariantMap{{"id", "42"}, {"name", "Ali Hassan"}}));
}

struct TrainingPositionCase {
  const char* what;
  const char* position;
  // One flag covers the add, edit and delete buttons, as they follow the same rule.
  bool changes;
};

class TrainingButtons : public TrainingListsTest,
                        public ::testing::WithParamInterface<TrainingPositionCase> {};

// For a position that may not change trainings the buttons are not created at all: the getters
// return null, so callers have to check before using them.
TEST_P(TrainingButtons, FollowTheMslRule) {
  prefs().setString("position", GetParam().position);
  TrainingDataView* list = openTrainees();
  EXPECT_EQ(list->addButton() != nullptr, GetParam().changes);
  if (list->addButton()) {
    EXPECT_EQ(list->addButton()->toolTip(), plainToolTip("Add new training"));
  }
  // The edit and delete buttons sit on the record cards, so at least one record is needed to check
  // them.
  backend_.answerJson(kRecords, successWith({trainingRow(3, "Rana Haddad")}));
  ViewTrainingMoreDetailsView* records = openRecords(GetParam().position);
  ASSERT_TRUE(shows(records->handling(), StatusRequest::success));
  TrainingRecordCard* card = recordCard(records, 0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->editButton() != nullptr, GetParam().changes);
  EXPECT_EQ(card->deleteButton() != nullptr, GetParam().changes);
}

// "MSL Junior" may change trainings too, so the rule is wider than equality with "MSL".
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingButtons,
    ::testing::Values(TrainingPositionCase{"msl", "MSL", true},
                      TrainingPositionCase{"msl junior", "MSL Junior", true},
                      TrainingPositionCase{"representative", "Medical Rep.", false},
                      TrainingPositionCase{"team leader", "Team leader", false}),
    CaseName{});

struct TrainingUnreadableCase {
  const char* what;
  const char* route;
};

class UnreadableTrainingRow : public TrainingListsTest,
                              public ::testing::WithParamInterface<TrainingUnreadableCase> {};

// One readable row stands beside the unreadable one. The load has to fail as a whole instead of
// dropping the bad row and showing an incomplete list as if it were everything.
TEST_P(UnreadableTrainingRow, EndsTheLoadOnTheNoDataPicture) {
  QJsonObject bad = trainingRow(9, "Rana Haddad");
  bad.insert("training_timestamp", "yesterday");
  const QJsonObject rows = successWith({trainingRow(3, "Rana Haddad"), bad});
  // This replaces the trainees scripted in SetUp. Both addresses get the same rows, so either
  // screen meets the same bad timestamp.
  backend_.answerJson(kTrainees, rows);
  backend_.answerJson(kRecords, rows);
  HandlingWidget* handling = nullptr;
  // The route is compared as text; == on two const char pointers would compare their addresses.
  if (QLatin1String(GetParam().route) == QLatin1String("/TrainingDataView")) {
    handling = open<TrainingDataView>(GetParam().route)->handling();
  } else {
    // The records screen needs the user's id and name as arguments, which openRecords supplies, so
    // the route in the case serves only to choose this branch.
    handling = openRecords()->handling();
  }
  ASSERT_TRUE(shows(handling, StatusRequest::fail));
  EXPECT_EQ(pictureOn(handling), ":/assets/img/No_data.png");
}

INSTANTIATE_TEST_SUITE_P(Table,
                         UnreadableTrainingRow,
                         ::testing::Values(TrainingUnreadableCase{"trainees", "/TrainingDataView"},
                                           TrainingUnreadableCase{"records",
                                                                  "/ViewTrainingMoreDetailsView"}),
                         CaseName{});

TEST_F(TrainingListsTest, RecordsShowFiveLinesAndAnEmptyAnswerNoCard) {
  backend_.answerJson(
      kRecords,
      successWith({trainingRow(3, "Rana Haddad", 41, "Training", 0),
                   trainingRow(4, "Rana Haddad", 41, "Role Play", 7, "Mona Fadhil ,Omar Saleh ")}));
  ViewTrainingMoreDetailsView* view = openRecords();
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  EXPECT_EQ(title(view), "Rana Haddad");
  // Only the id from the route's arguments is sent; the name serves as the title.
  EXPECT_EQ(bodiesTo(kRecords), QStringList({"dbName=DemoPharma&userID=41"}));
  // The date is written without leading zeros, 2026-3-16, and an evaluation of 0 is shown as 0
  // here, unlike the average in the summary, where 0 becomes N/A.
  EXPECT_EQ(recordCard(view, 0)->lines(),
            QStringList({"Date of Training: 2026-3-16", "Items: Amoxiclav 625 mg, Others",
                         "Type of Training: Training", "Role Play Evaluation: 0",
                         "Trainer By: Omar Saleh"}));
  // The trainers are shown exactly as received, with the blank before the comma and the one at the
  // end. Trimming them would change the text that editing hands to the form.
  EXPECT_EQ(recordCard(view, 1)->lines().last(), "Trainer By: Mona Fadhil ,Omar Saleh ");

  // The second load runs on the same screen with an empty answer. It still counts as a success,
  // and the two cards of the first load have to go.
  backend_.answerJson(kRecords, successWith({}));
  awaitTask(view->controller()->getData());
  EXPECT_EQ(view->handling()->statusRequest(), StatusRequest::success);
  EXPECT_EQ(view->cards()->count(), 0);
}

TEST_F(TrainingListsTest, EditOpensTheFormWithTheRecordAndASaveReloads) {
  backend_.answerJson(
      kRecords,
      successWith({trainingRow(3, "Rana Haddad", 41, "Role Play", 7, "Mona Fadhil ,Omar Saleh ")}));
  ViewTrainingMoreDetailsView* view = openRecords();
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  recordCard(view, 0)->editButton()->click();
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  EXPECT_EQ(navigator_->currentRoute(), "/MSLTrainingFormView");
  // The form gets all it needs from these arguments and finds the record by trainingID. The
  // trainers travel as "team" with their blanks untouched, and the date keeps its form without
  // leading zeros.
  EXPECT_EQ(standIn()->arguments.toMap(), (QVariantMap{{"isEdit", true},
                                                       {"trainingID", "3"},
                                                       {"date", "2026-3-16"},
                                                       {"product", "Amoxiclav 625 mg, Others"},
                                                       {"type", "Role Play"},
                                                       {"team", "Mona Fadhil ,Omar Saleh "},
                                                       {"evaluation", "7"}}));
  backWith(QStringLiteral("done"));
  // A save, reported as "done", causes the second request; the first came from opening the screen.
  EXPECT_TRUE(requestsReach(kRecords, 2));
}

TEST_F(TrainingListsTest, DeleteAsksFirstAndNoSendsNothing) {
  backend_.answerJson(kRecords, successWith({trainingRow(3, "Rana Haddad")}));
  backend_.answerJson(kTrainingDelete, statusOnly("success"));
  ViewTrainingMoreDetailsView* view = openRecords();
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));

  recordCard(view, 0)->deleteButton()->click();
  ASSERT_TRUE(dialogShows("Attention !! | Are you sure to delete?"));
  // The names of the buttons run against their effect here: "dialogCancel" carries Yes and
  // deletes, "dialogOk" carries No and keeps the record. The texts are checked first so that the
  // clicks below are known to mean what the test expects.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  dialogButton("dialogOk")->click();
  runFor(200);
  // Time has passed since the click, so a request sent by No would have been recorded by now.
  EXPECT_TRUE(backend_.requestsTo(kTrainingDelete).isEmpty());
  EXPECT_FALSE(navigator_->isDialogOnTop());

  recordCard(view, 0)->deleteButton()->click();
  ASSERT_TRUE(dialogShows("Are you sure to delete?"));
  dialogButton("dialogCancel")->click();
  ASSERT_TRUE(dialogShows("Success | The selection has been deleted"));
  // Comparing the whole list also proves that a single delete was sent, for training 3, although
  // the button was pressed twice.
  EXPECT_EQ(bodiesTo(kTrainingDelete), QStringList({"dbName=DemoPharma&trainingID=3"}));
  // The deleted record leaves the screen through a new load of the records.
  EXPECT_TRUE(requestsReach(kRecords, 2));
}

TEST_F(TrainingListsTest, ARefusedDeleteChangesNothing) {
  backend_.answerJson(kRecords, successWith({trainingRow(3, "Rana Haddad")}));
  backend_.answerJson(kTrainingDelete, statusOnly("fail"));
  ViewTrainingMoreDetailsView* view = openRecords();
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  recordCard(view, 0)->deleteButton()->click();
  ASSERT_TRUE(dialogShows("Are you sure to delete?"));
  dialogButton("dialogCancel")->click();
  // The delete has to reach the backend first. Without this wait the checks below could pass
  // merely because nothing had been sent yet.
  ASSERT_TRUE(requestsReach(kTrainingDelete, 1));
  runFor(300);
  EXPECT_FALSE(navigator_->isDialogOnTop());
  // A refusal brings neither a message nor a reload, so the opening's request remains the only
  // one.
  EXPECT_EQ(backend_.requestsTo(kRecords).size(), 1);
}

class TrainingSummaryTest : public TrainingListsTest {
 protected:
  ViewTrainingDetailsView* openSummary() {
    return open<ViewTrainingDetailsView>("/ViewTrainingDetailsView",
                                         QVariantMap{{"id", "41"}, {"name", "Rana Haddad"}});
  }
  QStringList standIns() const override { return {"/home", "/ViewTrainingMoreDetailsView"}; }
};

TEST_F(TrainingSummaryTest, CardShowsTheCountsAndTheAverage) {
  backend_.answerJson(
      kSummary,
      successWith({QJsonObject{{"concatenated_type", "Training, Role Play, Training, Role Play"},
                               {"concatenated_item", "Amoxiclav, Cardiolol, Amoxiclav, Others"},
                               {"average_evaluation", "7.5000"},
                               {"training_name", "Rana Haddad"},
                               {"training_zone", "البصرة"},
                               {"training_date", "2026-3-16"},
                               {"training_user_id", 41}}}));
  ViewTrainingDetailsView* view = openSummary();
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  EXPECT_EQ(title(view), "Rana Haddad");
  EXPECT_EQ(bodiesTo(kSummary), QStringList({"dbName=DemoPharma&userID=41"}));
  ASSERT_EQ(view->cards().size(), 1);
  // The repeated kinds and items are merged before they are shown: four items become three names,
  // with Amoxiclav counted twice, and the average text "7.5000" becomes 7.50. The word "times" is
  // the same for every count.
  EXPECT_EQ(ViewTrainingDetailsView::linesOf(view->cards()[0]),
            QStringList({"Name: Rana Haddad", "Zone: البصرة", "Last Training At 2026-3-16",
                         "Items Training:", "Amoxiclav, Cardiolol, Others",
                         "Item Training Counts:", "Amoxiclav: 2 times", "Cardiolol: 1 times",
                         "Others: 1 times", "Type Of Training:", "Training: 2 times",
                         "Role Play: 2 times", "Evaluation Average:", "7.50/ 10"}));

  view->cards()[0]->findChild<QPushButton*>("showTrainingDetails")->click();
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  // The summary receives the trainee's id as "id" but hands it on as "userID", the key under which
  // the records screen expects it.
  EXPECT_EQ(standIn()->arguments.toMap(), (QVariantMap{{"userID", "41"}, {"name", "Rana Haddad"}}));
}

struct TrainingSummaryFailureCase {
  const char* what;
  // A complete answer and not just a body, so a case can set the HTTP status as well. Members a
  // case does not name keep their defaults.
  FakeBackend::Answer answer;
  StatusRequest status;
};

class TrainingSummaryFailure : public TrainingSummaryTest,
                               public ::testing::WithParamInterface<TrainingSummaryFailureCase> {};

TEST_P(TrainingSummaryFailure, ShowsTheNoDataPictureOrAnEmptyList) {
  backend_.answer(kSummary, GetParam().answer);
  ViewTrainingDetailsView* view = openSummary();
  ASSERT_TRUE(shows(view->handling(), GetParam().status));
  EXPECT_TRUE(view->cards().isEmpty());
  // Only a failure puts a picture on the screen. A success without rows gives an empty text here,
  // so the user sees an empty list.
  EXPECT_EQ(pictureOn(view->handling()),
            GetParam().status == StatusRequest::fail ? ":/assets/img/No_data.png" : "");
}

// A server error ends in the same fail status as a refused answer. The row whose kinds are null
// shows that the exception thrown by the preparation is caught by the load and becomes that status
// too.
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingSummaryFailure,
    ::testing::Values(TrainingSummaryFailureCase{"another status",
                                                 {.body = R"({"status":"fail"})"},
                                                 StatusRequest::fail},
                      TrainingSummaryFailureCase{"server error",
                                                 {.status = 500, .body = "{}"},
                                                 StatusRequest::fail},
                      TrainingSummaryFailureCase{
                          "kinds no text",
                          {.body = R"({"status":"success","data":[{"concatenated_type":null,)"
                                   R"("concatenated_item":"A"}]})"},
                          StatusRequest::fail},
                      TrainingSummaryFailureCase{"success without rows",
                                                 {.body = R"({"status":"success","data":[]})"},
                                                 StatusRequest::success}),
    CaseName{});

}  // namespace
