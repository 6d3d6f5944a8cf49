// The assessment grid against the fake backend: the default quartile, the
// chooser, the return to the default after a change, the statuses of the two
// requests, and delete.
#include <QJsonDocument>

#include "await.h"
#include "case_name.h"
#include "control/msl/assessment_details_con.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/floating_buttons.h"
#include "msl_fixture.h"
#include "request_reads.h"
#include "view/msl/assessment_details_view.h"

namespace {

// Opens the assessment grid on scripted answers and checks which quartile it asks for, which rows
// it shows and what its row menu does. The screen makes two requests in turn: the list of
// quartiles, and then the rows of the first one listed. A change to a row leads back through both,
// so the default is worked out anew. SetUp scripts a good answer for each request, and a test that
// needs another one replaces it before the step that asks. openGrid waits for the status expected,
// and askedQuartiles tells which rows were requested and in what order.
class AssessmentGridTest : public MslTest {
 protected:
  // The routes the grid leads to are replaced by plain pages, so a test can read the arguments
  // handed over without running the real form.
  QStringList standIns() const override { return {"/home", "/AssessmentFormView"}; }

  void SetUp() override {
    MslTest::SetUp();
    // The first entry is the default quartile. "Q4, 2025" is there twice so that the chooser test
    // can see whether repeats are kept.
    backend_.answerJson(kQuartiles, quartiles({"Q1, 2026", "Q4, 2025", "Q4, 2025", "Q3, 2025"}));
    backend_.answerJson(kAssessments, successWith({assessmentRow(1, "Rana Haddad"),
                                                   assessmentRow(2, "Zahraa Mahdi")}));
  }

  // A status other than the expected one is recorded as a failure, but the view is still returned
  // to the caller.
  AssessmentDetailsView* openGrid(StatusRequest expected = StatusRequest::success) {
    auto* view = open<AssessmentDetailsView>("/AssessmentDetailsView");
    EXPECT_TRUE(shows(view->handling(), expected));
    return view;
  }

  // The quartiles the grid was asked for, in order.
  QStringList askedQuartiles() const {
    QStringList asked;
    for (const FakeBackend::Request& request : backend_.requestsTo(kAssessments)) {
      // Field 0 of the body is dbName and field 1 the quartile, so the position matters here and
      // not the name.
      asked << request.formFields().value(1).second;
    }
    return asked;
  }

  // Goes by the position shown and maps each one to its source row, so the names come in the order
  // on screen.
  static QStringList names(const DataGrid* grid) {
    QStringList texts;
    for (int shown = 0; shown < grid->source()->rowCount(); ++shown) {
      texts << grid->source()->cellText(grid->sourceRow(shown), "name");
    }
    return texts;
  }
};

TEST_F(AssessmentGridTest, LatestQuartileFirstAndTheChooserInTheBackendsOrder) {
  AssessmentDetailsView* view = openGrid();
  EXPECT_EQ(title(view), "Assessment");
  // The comparison is on the full list of bodies, so it also proves that opening the screen loads
  // the rows once.
  EXPECT_EQ(bodiesTo(kAssessments), QStringList({"dbName=DemoPharma&quartile=Q1, 2026"}));
  EXPECT_EQ(bodiesTo(kQuartiles), QStringList({"dbName=DemoPharma"}));
  EXPECT_EQ(view->quartileChoice()->shownText(), "Q1, 2026");
  // The two identifiers are columns of the grid but not shown. They have to stay among the
  // columns, as the hidden state is what is checked.
  QStringList hidden;
  for (const DataGridColumn& column : view->grid()->source()->columns()) {
    if (!column.shown) {
      hidden << column.name;
    }
  }
  EXPECT_EQ(hidden, QStringList({"assessmentID", "userID"}));

  DropDownPanel* panel = openMenu(view->quartileChoice());
  ASSERT_NE(panel, nullptr);
  QStringList offered;
  for (int row = 0; row < panel->model()->rowCount(); ++row) {
    offered << panel->model()->index(row).data().toString();
  }
  // The list is offered as the backend sent it, neither sorted nor freed of the repeated entry.
  EXPECT_EQ(offered, QStringList({"Q1, 2026", "Q4, 2025", "Q4, 2025", "Q3, 2025"}));
  view->quartileChoice()->closeMenu();
}

// Picks another quartile, edits a row, comes back with "done" and expects the default again, not
// the quartile that was picked.
TEST_F(AssessmentGridTest, EditOfAChosenQuartileReturnsToTheDefault) {
  AssessmentDetailsView* view = openGrid();
  ASSERT_TRUE(pickEntry(view->quartileChoice(), "Q3, 2025"));
  ASSERT_TRUE(requestsReach(kAssessments, 2));
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  EXPECT_EQ(view->quartileChoice()->shownText(), "Q3, 2025");

  // Row 1 is the second row, "Zahraa Mahdi" with the identifier 2.
  choose(tapRow(view, 1), MslRowMenu::kEdit);
  ASSERT_TRUE(runUntil([&] { return standIn() != nullptr; }));
  const QVariantMap edit = standIn()->arguments.toMap();
  QStringList values;
  for (const char* key : {"isEditing", "assessmentID", "name", "zone", "quartile", "a1", "a2", "a3",
                          "a4", "a5", "a6", "aTotal"}) {
    values << QString::fromLatin1(key) + "=" + edit.value(key).toString();
  }
  // The quartile handed over is the one in the row's own data. The scripted rows are the same for
  // each quartile asked, so it reads "Q1, 2026" while the chooser shows "Q3, 2025".
  EXPECT_EQ(values, QStringList({"isEditing=true", "assessmentID=2", "name=Zahraa Mahdi",
                                 "zone=البصرة", "quartile=Q1, 2026", "a1=2", "a2=1", "a3=1", "a4=0",
                                 "a5=2", "a6=1", "aTotal=7"}));
  // Together with the values above, the count proves that nothing else is handed over, userID
  // included.
  EXPECT_EQ(edit.size(), 12);

  // "done" is the result the form gives when a save has succeeded, and here it makes the grid load
  // again.
  backWith(QStringLiteral("done"));
  ASSERT_TRUE(requestsReach(kAssessments, 3));
  ASSERT_TRUE(shows(view->handling(), StatusRequest::success));
  EXPECT_EQ(askedQuartiles(), QStringList({"Q1, 2026", "Q3, 2025", "Q1, 2026"}));
  EXPECT_EQ(backend_.requestsTo(kQuartiles).size(), 3);  // start, the chooser's list, the return
  EXPECT_EQ(view->quartileChoice()->shownText(), "Q1, 2026");
}

struct StatusCase {
  const char* what;
  // Changes the answers that SetUp has scripted, so it has to run before the grid is opened.
  std::function<void(FakeBackend&)> script;
  QStringList asked;  // the grid requests
};

class AssessmentStatuses : public AssessmentGridTest,
                           public ::testing::WithParamInterface<StatusCase> {};

// Different failures of the two requests all have to end on the same picture, with the add button
// still in reach, so that a first assessment can be entered.
TEST_P(AssessmentStatuses, EndOnTheNoDataPictureWithTheAddButton) {
  GetParam().script(backend_);
  AssessmentDetailsView* view = openGrid(StatusRequest::fail);
  EXPECT_EQ(pictureOn(view->handling()), ":/assets/img/No_data.png");
  // The picture may be up while a request is still open. Waiting for the backend keeps a late row
  // request from being missed in the list below.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_EQ(askedQuartiles(), GetParam().asked);
  EXPECT_NE(view->addButton(), nullptr);
  EXPECT_TRUE(view->addButton()->isVisible());
}

// The rows tell apart whether the second request goes out at all. Without an answer, or with an
// empty list, no rows are asked for; after a refusal they are asked for under the text "No Data".
INSTANTIATE_TEST_SUITE_P(
    Table,
    AssessmentStatuses,
    ::testing::Values(StatusCase{"no quartile answer",
                                 [](FakeBackend& backend) { backend.drop(MslTest::kQuartiles); },
                                 {}},
                      StatusCase{"success without quartiles",
                                 [](FakeBackend& backend) {
                                   backend.answerJson(MslTest::kQuartiles, successWith({}));
                                 },
                                 {}},
                      StatusCase{"quartiles refused",
                                 [](FakeBackend& backend) {
                                   backend.answerJson(MslTest::kQuartiles, statusOnly("fail"));
                                   backend.answerJson(MslTest::kAssessments, statusOnly("fail"));
                                 },
                                 {"No Data"}},
                      StatusCase{"a row the reader refuses",
                                 [](FakeBackend& backend) {
                                   // One field is taken out of the second row. The first row is
                                   // complete, yet the whole answer must count as failed and not
                                   // show a grid of one row.
                                   QJsonObject broken = assessmentRow(2, "Zahraa Mahdi");
                                   broken.remove("assessment_a4");
                                   backend.answerJson(
                                       MslTest::kAssessments,
                                       successWith({assessmentRow(1, "Rana Haddad"), broken}));
                                 },
                                 {"Q1, 2026"}}),
    CaseName{});

// Two choices are made in quick succession and the answer to the first comes last. The grid has to
// stay with the later choice.
TEST_F(AssessmentGridTest, AnOlderChoiceAnsweredLastIsDropped) {
  AssessmentDetailsView* view = openGrid();
  // This answer goes to the first choice and takes 600 ms, while the next one goes to the second
  // choice at once, so the answers arrive in reverse order.
  backend_.enqueue(kAssessments,
                   {.body = QJsonDocument(successWith({assessmentRow(5, "Older quartile")}))
                                .toJson(QJsonDocument::Compact),
                    .delayMs = 600});
  backend_.enqueue(kAssessments,
                   {.body = QJsonDocument(successWith({assessmentRow(6, "Later choice")}))
                                .toJson(QJsonDocument::Compact)});
  ASSERT_TRUE(pickEntry(view->quartileChoice(), "Q4, 2025"));
  // The one-time answers go in the order the requests arrive.
  ASSERT_TRUE(requestsReach(kAssessments, 2));
  ASSERT_TRUE(pickEntry(view->quartileChoice(), "Q3, 2025"));
  // Waits for the later rows first. The older answer is then let in, and the same check is
  // repeated after it.
  ASSERT_TRUE(runUntil([&] { return names(view->grid()) == QStringList({"Later choice"}); }));
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_EQ(names(view->grid()), QStringList({"Later choice"}));
  EXPECT_EQ(view->quartileChoice()->shownText(), "Q3, 2025");
  EXPECT_EQ(view->handling()->statusRequest(), StatusRequest::success);
}

TEST_F(AssessmentGridTest, DeleteAsksFirstThenReturnsToTheDefault) {
  AssessmentDetailsView* view = openGrid();
  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(dialogShows("Attention !! | Are you sure to delete Rana Haddad from assessment?"));
  // The buttons carry swapped roles here: "Yes" is on dialogCancel and "No" on dialogOk. The first
  // click below therefore declines, and the later click on dialogCancel deletes.
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Yes");
  EXPECT_EQ(dialogButton("dialogOk")->text(), "No");
  dialogButton("dialogOk")->click();
  runFor(200);
  EXPECT_TRUE(backend_.requestsTo(kAssessmentDelete).isEmpty());

  backend_.answerJson(kAssessmentDelete, statusOnly("success"));
  // The quartile list changes together with the deletion, so the second row request can ask for
  // "Q4, 2025" only if the list was fetched again and its first entry taken.
  backend_.answerJson(kQuartiles, quartiles({"Q4, 2025"}));
  choose(tapRow(view, 0), MslRowMenu::kDelete);
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogCancel") != nullptr; }));
  dialogButton("dialogCancel")->click();
  EXPECT_TRUE(dialogShows("Success | The selection has been deleted"));
  EXPECT_EQ(bodiesTo(kAssessmentDelete), QStringList({"dbName=DemoPharma&assessmentID=1"}));
  EXPECT_EQ(askedQuartiles(), QStringList({"Q1, 2026", "Q4, 2025"}));
}

struct UnreadableQuartilesCase {
  const char* what;
  QJsonObject answer;
};

class UnreadableQuartiles : public AssessmentGridTest,
                            public ::testing::WithParamInterface<UnreadableQuartilesCase> {
 protected:
  // Takes the messages collected so far and wants exactly one. As they are taken away, the next
  // call counts just those that came after it.
  static void expectToldOnce() {
    const QStringList told = takeSnackbars();
    ASSERT_EQ(told.size(), 1) << told.join(" / ").toStdString();
    EXPECT_TRUE(told[0].endsWith("An unexpected error occurred. Please try again later."))
        << told[0].toStdString();
  }
};

TEST_P(UnreadableQuartiles, SayWhyAndAskNoGrid) {
  AssessmentDetailsView* view = openGrid();
  // Drops whatever the opening may have reported, so the count starts from nothing.
  takeSnackbars();
  // The screen was opened on a good list, so this answer is met by the chooser first and by a
  // fresh opening afterwards.
  backend_.answerJson(kQuartiles, GetParam().answer);
  // The chooser offers nothing.
  EXPECT_TRUE(awaitTask(view->controller()->getQuartileData("")).isEmpty());
  expectToldOnce();

  // Opened on that answer, the screen has no quartile to load.
  backWith();
  openGrid(StatusRequest::fail);
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  expectToldOnce();
  EXPECT_EQ(askedQuartiles(), QStringList({"Q1, 2026"}));  // the first opening's only
}

// Each answer says "success" but cannot be read as a list of quartiles: the data is a text, a row
// lacks the field, or the field is null. In the second one a good row follows the bad one, and
// still nothing of the list may be used.
INSTANTIATE_TEST_SUITE_P(
    Table,
    UnreadableQuartiles,
    ::testing::Values(
        UnreadableQuartilesCase{"no list", {{"status", "success"}, {"data", "Q1, 2026"}}},
        UnreadableQuartilesCase{
            "a row without its quartile",
            successWith({QJsonObject{}, QJsonObject{{"assessment_quartile", "Q4, 2025"}}})},
        UnreadableQuartilesCase{"a null quartile", successWith({QJsonObject{{"assessment_quartile",
                                                                             QJsonValue::Null}}})}),
    CaseName{});

}  // namespace
