// The assessment form against the fake backend: the score check, the total,
// the quarter and year kept with the quartile, the summary before a save,
// what a new assessment and an edit send, and the representative chooser
// over the user cache.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "await.h"
#include "case_name.h"
#include "control/msl/assessment_form_controller.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "msl_fixture.h"
#include "view/msl/assessment_form_view.h"

namespace {

// Drives the assessment form through its own widgets and checks what the user sees and what
// reaches the backend. SetUp caches three users, openForm opens the route and ties its closing to
// outcome_, and fill or typeScores enters the data. A press on the send button brings up a
// summary, and the save request goes out once "Proceed" is taken there. Answers are scripted on
// backend_ before the step that needs them, and delayed answers hold a save or download open while
// a test acts in the meantime.
vesko::Value cachedUser(const char* id, const char* name, const char* zone) {
  vesko::Map user;
  // A null id leaves the key out instead of storing an empty text. "Alone" is built this way, and
  // EntryWithoutAnIdentifierIsRefused needs an entry that can be picked but has no identifier.
  if (id) {
    user.set("id", id);
  }
  user.set("name", name);
  user.set("zone", zone);
  return user;
}

// Holds the steps the form tests share. The helpers that need no fixture state are static, while
// openForm and pressAndProceed work with members.
class AssessmentFormTest : public MslTest {
 protected:
  // The users go in after the base set-up and before a test opens the form. A test that wants no
  // cached users therefore has to call emptyCache before openForm.
  void SetUp() override {
    MslTest::SetUp();
    cacheUsers({cachedUser(nullptr, "Alone", ""), cachedUser("41", "Rana Haddad", "البصرة"),
                cachedUser("42", "Ali Hassan", "النجف")});
  }

  // The whole list sits under the one key "userList", so a second call would replace the users,
  // not add to them.
  static void cacheUsers(vesko::List users) {
    vesko::Vesko().openBox<vesko::Value>("userBox")->put("userList", std::move(users));
  }
  // Clears the box, so the key "userList" is gone and not merely an empty list.
  // DownloadAnsweredAfterTheFormWentStoresNothing relies on this when it asks for the key at the
  // end.
  static void emptyCache() { vesko::Vesko().openBox<vesko::Value>("userBox")->clear(); }

  // Without arguments the form starts a new assessment; the edit test passes a map with
  // "isEditing". The outcome is made anew before the route opens, so a closing seen in outcome_
  // belongs to this form.
  AssessmentFormView* openForm(const QVariant& arguments = {}) {
    outcome_ = std::make_shared<RouteOutcome>();
    return openRecording<AssessmentFormView>("/AssessmentFormView", outcome_, arguments);
  }

  // Types scores[i] into field i. A list shorter than six leaves the later fields as they were,
  // which the edit test uses to change a1 alone.
  static void typeScores(AssessmentFormView* form, const QStringList& scores) {
    for (int i = 0; i < scores.size(); ++i) {
      // Selecting the old text makes the keys replace it. Without this a field holding "1" would
      // read "12" after typing "2", and retyping scores in the same form would fail.
      form->scoreField(i)->lineEdit()->selectAll();
      QTest::keyClicks(form->scoreField(i)->lineEdit(), scores[i]);
    }
  }

  // A new assessment of `name` for Q3, 2026 with the scores.
  static void fill(AssessmentFormView* form, const QString& name, const QStringList& scores) {
    // A failed ASSERT leaves this helper, not the test that called it, so the test would go on
    // with a form filled in part.
    ASSERT_TRUE(pickEntry(form->userChoice(), name));
    ASSERT_TRUE(pickEntry(form->quarterMenu(), "Q3"));
    ASSERT_TRUE(pickEntry(form->yearMenu(), "2026"));
    typeScores(form, scores);
  }

  // Presses the button and takes the summary's "Proceed".
  void pressAndProceed(AssessmentFormView* form) {
    pressBusy(form->sendButton());
    // The summary may not be up yet when the press returns, so its button is awaited. The ASSERT
    // also keeps the click below from running on a null button.
    ASSERT_TRUE(runUntil([&] { return dialogButton("dialogOk") != nullptr; }));
    dialogButton("dialogOk")->click();
  }

  // The button's text doubles as the visible state of the form: "Send" for a new assessment,
  // "Update" for an edit and "Please Wait...." during a save.
  static QString buttonText(AssessmentFormView* form) {
    return form->sendButton()->button()->look().text;
  }

  // Shared with the opened route, which marks it closed and stores the result there. It stays
  // readable after the form has gone, unlike the form pointer.
  std::shared_ptr<RouteOutcome> outcome_;
};

// One score text, the highest score its field takes and the message expected. The test body does
// not read `what`, which is there to tell the rows apart.
struct PointsCase {
  const char* what;
  const char* value;
  int maximum;
  // No value means the text is accepted.
  std::optional<QString> message;
};

// The check is a static function of the controller, so this suite needs neither a form nor the
// fake backend.
class ValidatePoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(ValidatePoints, ChecksInOrder) {
  EXPECT_EQ(AssessmentFormController::validatePoints(GetParam().value, GetParam().maximum),
            GetParam().message);
}

// The rows also fix the order of the checks. "1e1" would be 10 and so above the maximum of 2, yet
// the message is about the number, so the form of the text is judged before its size. " 2 " would
// be in range if it were trimmed, and is refused as well. "-1" passes, since this check sets no
// lower bound.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ValidatePoints,
    ::testing::Values(PointsCase{"empty", "", 2, QStringLiteral("This is required")},
                      PointsCase{"letters", "abc", 2, QStringLiteral("Enter only number")},
                      PointsCase{"fraction", "1.5", 2, QStringLiteral("Enter only number")},
                      PointsCase{"exponent", "1e1", 2, QStringLiteral("Enter only number")},
                      PointsCase{"blanks", " 2 ", 2, QStringLiteral("Enter only number")},
                      PointsCase{"over two", "3", 2, QStringLiteral("Please enter 2 or less")},
                      PointsCase{"over one", "2", 1, QStringLiteral("Please enter 1 or less")},
                      PointsCase{"the maximum", "2", 2, std::nullopt},
                      PointsCase{"zero", "0", 1, std::nullopt},
                      PointsCase{"negative", "-1", 2, std::nullopt}),
    CaseName{});

// Both rounds type into the same form, so the second shows that the total follows the present
// texts: 2+2+1+1+2+2 is 10, and with -1 in the first field it drops to 7.
TEST_F(AssessmentFormTest, TotalIsTheSumOfTheSixScores) {
  AssessmentFormView* form = openForm();
  for (const auto& [scores, total] : {std::pair{QStringList{"2", "2", "1", "1", "2", "2"}, 10},
                                      std::pair{QStringList{"-1", "2", "1", "1", "2", "2"}, 7}}) {
    typeScores(form, scores);
    EXPECT_EQ(form->controller()->totalScore(), total) << scores.join(",").toStdString();
  }
}

struct QuartileCase {
  const char* what;
  bool yearFirst;
};

// The fixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class QuartileOrder : public AssessmentFormTest,
                      public ::testing::WithParamInterface<QuartileCase> {};

// Whichever menu is picked first, the joined text has to be quarter, comma, blank, year. This is
// the text a save sends as "quartile".
TEST_P(QuartileOrder, QuarterAndYearMakeTheSameQuartile) {
  AssessmentFormView* form = openForm();
  if (GetParam().yearFirst) {
    ASSERT_TRUE(pickEntry(form->yearMenu(), "2026"));
    ASSERT_TRUE(pickEntry(form->quarterMenu(), "Q3"));
  } else {
    ASSERT_TRUE(pickEntry(form->quarterMenu(), "Q3"));
    ASSERT_TRUE(pickEntry(form->yearMenu(), "2026"));
  }
  AssessmentFormController* con = form->controller().get();
  EXPECT_EQ(con->quartile.text(), "Q3, 2026");
  EXPECT_EQ(QStringList({con->quarter.text(), con->year.text()}), QStringList({"Q3", "2026"}));
  // The menus are checked apart from the controller, because its texts could be right while a menu
  // still shows an earlier choice.
  EXPECT_EQ(form->quarterMenu()->shownText(), "Q3");
  EXPECT_EQ(form->yearMenu()->shownText(), "2026");
}

INSTANTIATE_TEST_SUITE_P(Table,
                         QuartileOrder,
                         ::testing::Values(QuartileCase{"year first", true},
                                           QuartileCase{"quarter first", false}),
                         CaseName{});

// Goes through the summary twice on one form: the first is cancelled and must leave no trace, the
// second is accepted and saves.
TEST_F(AssessmentFormTest, SummaryNamesTheTotalAndProceedSavesTheNewAssessment) {
  AssessmentFormView* form = openForm();
  EXPECT_EQ(buttonText(form), "Send");
  fill(form, "Rana Haddad", {"2", "2", "1", "1", "2", "2"});

  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Summary\nName: Rana Haddad\nTotal score 10 Points"));
  EXPECT_EQ(dialogButton("dialogCancel")->text(), "Cancel");
  dialogButton("dialogCancel")->click();
  // An absent request proves something only after a wait, so a request sent by mistake gets 200 ms
  // to arrive before the count is read.
  runFor(200);
  EXPECT_TRUE(backend_.requestsTo(kAssessmentInsert).isEmpty());
  // Cancelling keeps the typed scores, which lets the second press below reach the summary without
  // filling the form again.
  EXPECT_EQ(form->controller()->scores[0].text(), "2");

  // The delay of 300 ms keeps the save open long enough for the waiting text on the button to be
  // observed.
  backend_.answer(kAssessmentInsert, {.body = R"({"status":"success"})", .delayMs = 300});
  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogOk") != nullptr; }));
  EXPECT_EQ(dialogButton("dialogOk")->text(), "Proceed");
  dialogButton("dialogOk")->click();
  EXPECT_TRUE(runUntil([&] { return buttonText(form) == "Please Wait...."; }));
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(outcome_->result.toString(), "done");
  // Name, zone and userID come from the cached user that was picked, the quartile and scores from
  // the fields, and aTotal is their sum, 10. The comparison is on the whole body, so the order of
  // the fields counts too.
  EXPECT_EQ(bodiesTo(kAssessmentInsert),
            QStringList({"dbName=DemoPharma&name=Rana Haddad&zone=البصرة&userID=41&"
                         "quartile=Q3, 2026&a1=2&a2=2&a3=1&a4=1&a5=2&a6=2&aTotal=10&"
                         "By=Omar Saleh"}));
  // The dialog is looked for after the form has closed, so the message has to outlive the form.
  EXPECT_TRUE(dialogShows("Success | The assessment for Rana Haddad has been completed."));
}

TEST_F(AssessmentFormTest, EditStartsOnItsQuartileAndSendsNoRepresentative) {
  backend_.answerJson(kAssessmentEdit, statusOnly("success"));
  // These are the same twelve keys that the grid hands over when a row is edited. The scores
  // travel as texts, and aTotal agrees with them: 1+2+0+1+1+2 is 7.
  AssessmentFormView* form = openForm(QVariantMap{{"isEditing", true},
                                                  {"assessmentID", "9"},
                                                  {"name", "Rana Haddad"},
                                                  {"zone", "البصرة"},
                                                  {"quartile", "Q2, 2024"},
                                                  {"a1", "1"},
                                                  {"a2", "2"},
                                                  {"a3", "0"},
                                                  {"a4", "1"},
                                                  {"a5", "1"},
                                                  {"a6", "2"},
                                                  {"aTotal", "7"}});
  // An edit offers no chooser, so the representative cannot be changed. Code that handles both
  // kinds of form has to allow for this null.
  EXPECT_EQ(form->userChoice(), nullptr);
  EXPECT_EQ(form->quarterMenu()->shownText(), "Q2");
  EXPECT_EQ(form->yearMenu()->shownText(), "2024");
  EXPECT_EQ(form->scoreField(1)->text(), "2");
  EXPECT_EQ(buttonText(form), "Update");

  // Only a1 changes, from 1 to 2. The summary must then say 8, which shows that the total is
  // worked out from the fields and not taken from the aTotal passed in.
  typeScores(form, {"2"});
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Total score 8 Points"));
  dialogButton("dialogOk")->click();
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // The edit names its record by assessmentID and leaves out name, zone and userID, which an
  // insert does send.
  EXPECT_EQ(bodiesTo(kAssessmentEdit),
            QStringList({"dbName=DemoPharma&quartile=Q2, 2024&a1=2&a2=2&a3=0&a4=1&a5=1&a6=2&"
                         "aTotal=8&updatedBy=Omar Saleh&assessmentID=9"}));
  EXPECT_TRUE(dialogShows("Success | The assessment for Rana Haddad has been updated."));
}

// The backend answers, but with the status "fail". The form has to stay open with its scores and
// take a new press.
TEST_F(AssessmentFormTest, RefusedSaveSaysSoAndKeepsTheForm) {
  backend_.answerJson(kAssessmentInsert, statusOnly("fail"));
  AssessmentFormView* form = openForm();
  fill(form, "Ali Hassan", {"1", "1", "1", "1", "1", "1"});
  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogOk") != nullptr; }));
  dialogButton("dialogOk")->click();
  ASSERT_TRUE(dialogShows("Error | There is an unknown issue"));
  EXPECT_TRUE(runUntil([&] { return buttonText(form) == "Send"; }));
  EXPECT_FALSE(form->controller()->sending);
  EXPECT_FALSE(outcome_->closed);
  EXPECT_EQ(form->controller()->scores[5].text(), "1");
}

// Tries to send the same assessment three ways while one save is open: by the first summary, by
// the second one beneath it, and by a new press. Exactly one insert may arrive.
TEST_F(AssessmentFormTest, SecondPressAndProceedDuringASaveSendOneInsert) {
  // The 400 ms hold the first save open while the second "Proceed" and the third press are tried.
  backend_.answer(kAssessmentInsert, {.body = R"({"status":"success"})", .delayMs = 400});
  AssessmentFormView* form = openForm();
  fill(form, "Rana Haddad", {"2", "2", "1", "1", "2", "2"});
  // A double press opens two summaries, one over the other.
  const int depth = navigator_->depth();
  pressBusy(form->sendButton());
  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return navigator_->depth() == depth + 2; }));
  dialogButton("dialogOk")->click();
  // Waiting for the request to arrive makes sure the save is really under way before the second
  // summary is accepted.
  ASSERT_TRUE(requestsReach(kAssessmentInsert, 1));
  // With the upper summary gone, the button found now belongs to the one beneath it. Its "Proceed"
  // must close it without sending.
  ASSERT_TRUE(runUntil([&] { return dialogButton("dialogOk") != nullptr; }));
  dialogButton("dialogOk")->click();
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  pressBusy(form->sendButton());
  runFor(100);
  EXPECT_FALSE(navigator_->isDialogOnTop());  // no summary while the save waits
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // Leaves time for a second insert to show up before the requests are counted.
  runFor(200);
  EXPECT_EQ(backend_.requestsTo(kAssessmentInsert).size(), 1);
}

struct FailedSaveCase {
  const char* what;
  // Given once, to the first insert; later inserts get the standing success answer.
  FakeBackend::Answer first;
  const char* buttonAfter;
  const char* dialog;  // what the failure shows, when a dialog
};

class FailedSave : public AssessmentFormTest,
                   public ::testing::WithParamInterface<FailedSaveCase> {};

// Covers two failures of the first save and checks that the same form can save afterwards, without
// being filled in again.
TEST_P(FailedSave, APressStartsTheSaveAgain) {
  // The one-time answer is used up before the standing one, so the first insert fails and the
  // second succeeds.
  backend_.enqueue(kAssessmentInsert, GetParam().first);
  backend_.answerJson(kAssessmentInsert, statusOnly("success"));
  AssessmentFormView* form = openForm();
  fill(form, "Ali Hassan", {"1", "1", "1", "1", "1", "1"});
  pressAndProceed(form);
  ASSERT_TRUE(requestsReach(kAssessmentInsert, 1));
  // The wait is on `saving` and not on the button's text, because in the "no answer" row that text
  // is still "Please Wait...." after the save has ended.
  ASSERT_TRUE(runUntil([&] { return !form->controller()->saving; }));
  EXPECT_EQ(buttonText(form), GetParam().buttonAfter);
  if (GetParam().dialog) {
    ASSERT_TRUE(dialogShows(GetParam().dialog));
    // The error dialog has to be gone before the next press, or pressAndProceed could find its
    // button in place of the summary's.
    backWith();
    ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  }

  pressAndProceed(form);
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(outcome_->result.toString(), "done");
  EXPECT_EQ(backend_.requestsTo(kAssessmentInsert).size(), 2);
}

// A status of 500 shows no dialog and leaves the waiting text on the button, while a refusal shows
// a dialog and brings "Send" back. In both rows the next press must work.
INSTANTIATE_TEST_SUITE_P(Table,
                         FailedSave,
                         ::testing::Values(FailedSaveCase{"no answer",
                                                          {.status = 500, .body = "{}"},
                                                          "Please Wait....",
                                                          nullptr},
                                           FailedSaveCase{"refused",
                                                          {.body = R"({"status":"fail"})"},
                                                          "Send",
                                                          "Error | There is an unknown issue"}),
                         CaseName{});

TEST_F(AssessmentFormTest, EntryWithoutAnIdentifierIsRefused) {
  AssessmentFormView* form = openForm();
  // "Alone" can be picked like the others; the refusal comes with the press, where the missing
  // identifier counts as a missing choice.
  fill(form, "Alone", {"1", "1", "1", "1", "1", "1"});
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Attention !! | You have forgotten some requirements."));
  EXPECT_EQ(form->userChoice()->errorText(), "Please select a Med. Rep.");
  EXPECT_TRUE(backend_.requestsTo(kAssessmentInsert).isEmpty());
}

TEST_F(AssessmentFormTest, SearchIsCaseSensitive) {
  AssessmentFormView* form = openForm();
  // Waits for the chooser's lookup to finish and keeps the names in the order it gives them.
  const auto namesFor = [&](const QString& filter) {
    QStringList names;
    for (const QVariant& user : awaitTask(form->controller()->getUserData(filter))) {
      names << user.toMap().value("name").toString();
    }
    return names;
  };
  // "ali" finds nobody although "Ali Hassan" is cached. The empty filter gives the whole cached
  // list in its stored order, including the entry without an identifier.
  EXPECT_EQ(namesFor("ali"), QStringList());
  EXPECT_EQ(namesFor("Ali"), QStringList({"Ali Hassan"}));
  EXPECT_EQ(namesFor(""), QStringList({"Alone", "Rana Haddad", "Ali Hassan"}));
}

TEST_F(AssessmentFormTest, EmptyCacheDownloadsThenOffersOneReload) {
  // SetUp has already cached three users, so they are removed before the form opens; otherwise
  // nothing would be downloaded.
  emptyCache();
  backend_.answerJson(kUsers, successWith({}));
  AssessmentFormView* form = openForm();
  DropDownPanel* panel = openMenu(form->userChoice());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->model()->rowCount(), 0);
  EXPECT_EQ(backend_.requestsTo(kUsers).size(), 1);
  auto* text = panel->findChild<QLabel*>("noUserText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "User not found");
  auto* reload = panel->findChild<QPushButton*>("reloadUserList");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->text(), "Reload user lsit");

  // The delay keeps the reload running long enough to see page 1 of the stack, the loading text,
  // before page 0 with the chooser returns.
  backend_.answer(kUsers, {.body = R"({"status":"success","data":[]})", .delayMs = 300});
  reload->click();
  ASSERT_TRUE(runUntil([&] { return form->userStack()->currentIndex() == 1; }));
  EXPECT_TRUE(form->userStack()->currentWidget()->findChild<QLabel*>("userListLoading")->text() ==
              "Please wait while loading user list");
  ASSERT_TRUE(runUntil([&] { return form->userStack()->currentIndex() == 0; }));
  EXPECT_TRUE(form->controller()->reloaded);

  // The menu is opened anew and the panel fetched again, as the first panel belongs to the list
  // before the reload. With `reloaded` set, the empty list has no reload button any more.
  panel = openMenu(form->userChoice());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->findChild<QLabel*>("noUserText"), nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("noUserText")->text(), "User Not Found");
  EXPECT_EQ(panel->findChild<QPushButton*>("reloadUserList"), nullptr);
  form->userChoice()->closeMenu();
}

TEST_F(AssessmentFormTest, EmptyCacheWhoseDownloadFailsOffersNobody) {
  emptyCache();
  // The users request gets no answer at all. The menu must still leave its loading state and end
  // as an empty list.
  backend_.drop(kUsers);
  AssessmentFormView* form = openForm();
  DropDownPanel* panel = openMenu(form->userChoice());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->listState() == DropDownPanel::ListState::loading, false);
  EXPECT_EQ(panel->model()->rowCount(), 0);
  form->userChoice()->closeMenu();
}

TEST_F(AssessmentFormTest, DownloadAnsweredAfterTheFormWentStoresNothing) {
  emptyCache();
  // The answer holds a usable row, so a cache that is still empty at the end comes from the form
  // having gone and not from the data.
  backend_.answer(kUsers, {.body = R"({"status":"success","data":[{"users_id":41,)"
                                   R"("users_name":"Rana Haddad","users_zone":"Z1"}]})",
                           .delayMs = 400});
  AssessmentFormView* form = openForm();
  form->userChoice()->open();
  // The request has to be out before the form is left, or the test would pass without a download
  // ever having started.
  ASSERT_TRUE(requestsReach(kUsers, 1));
  form->userChoice()->closeMenu();
  backWith();
  // Waits until the late answer has been delivered, then a little longer so that its handling
  // could run.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(100);
  EXPECT_FALSE(vesko::Vesko().openBox<vesko::Value>("userBox")->containsKey("userList"));
}

}  // namespace
