// The training form against the fake backend: the evaluation rule, the
// trainer text and its members, what a new training and an edit send, the
// checks before a save, the trainee, product and team choices with their
// reloads, and the failures of a save.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "await.h"
#include "case_name.h"
#include "control/msl/training_form_con.h"
#include "fake_sntp.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "request_reads.h"
#include "services/deployment_settings.h"
#include "test_limits.h"
#include "training_fixture.h"
#include "view/msl/msl_training_form_view.h"

namespace {

// ---- the rules ----

struct TrainingEvaluationCase {
  const char* what;
  const char* kinds;
  const char* evaluation;
  // No value means that the evaluation is accepted; otherwise the exact text of the refusal.
  std::optional<QString> message;
};

class TrainingEvaluation : public ::testing::TestWithParam<TrainingEvaluationCase> {};

// The rule takes the evaluation first and the kinds second, the reverse of the field order in the
// case.
TEST_P(TrainingEvaluation, FollowsTheKinds) {
  EXPECT_EQ(TrainingFormCon::validateEvaluation(GetParam().evaluation, GetParam().kinds),
            GetParam().message);
}

// Without "Role Play" among the kinds, whatever is typed is refused, blanks around a number
// included; an empty field is the one that passes.
const QString kTrainingNotPlain = QStringLiteral("Evaluation requires role-play.");
const QString kTrainingNeeded = QStringLiteral("This is required as role play selected");
// The rule wants whole numbers: "8.5" ends here although it lies below ten, while " 7 " passes,
// its blanks ignored.
const QString kTrainingNoNumber = QStringLiteral("Enter only number");
// Twenty nines do not fit a 64-bit integer, yet they have to give this message and not the one for
// text that is no number. "12" is the plain case of it.
const QString kTrainingAboveTen = QStringLiteral("Please enter 10 or less");

// Every kind text against the same evaluations: "", "5", "8.5", "12", "-1", " 7 ".
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingEvaluation,
    ::testing::Values(
        TrainingEvaluationCase{"plain empty", "Training", "", std::nullopt},
        TrainingEvaluationCase{"plain five", "Training", "5", kTrainingNotPlain},
        TrainingEvaluationCase{"plain fraction", "Training", "8.5", kTrainingNotPlain},
        TrainingEvaluationCase{"plain twelve", "Training", "12", kTrainingNotPlain},
        TrainingEvaluationCase{"plain negative", "Training", "-1", kTrainingNotPlain},
        TrainingEvaluationCase{"plain blanks", "Training", " 7 ", kTrainingNotPlain},
        TrainingEvaluationCase{"role play empty", "Role Play", "", kTrainingNeeded},
        TrainingEvaluationCase{"role play five", "Role Play", "5", std::nullopt},
        TrainingEvaluationCase{"role play fraction", "Role Play", "8.5", kTrainingNoNumber},
        TrainingEvaluationCase{"role play twelve", "Role Play", "12", kTrainingAboveTen},
        TrainingEvaluationCase{"role play negative", "Role Play", "-1", std::nullopt},
        TrainingEvaluationCase{"role play blanks", "Role Play", " 7 ", std::nullopt},
        TrainingEvaluationCase{"both empty", "Training, Role Play", "", kTrainingNeeded},
        TrainingEvaluationCase{"both five", "Training, Role Play", "5", std::nullopt},
        TrainingEvaluationCase{"both fraction", "Training, Role Play", "8.5", kTrainingNoNumber},
        TrainingEvaluationCase{"both twelve", "Training, Role Play", "12", kTrainingAboveTen},
        TrainingEvaluationCase{"both negative", "Training, Role Play", "-1", std::nullopt},
        TrainingEvaluationCase{"both blanks", "Training, Role Play", " 7 ", std::nullopt},
        TrainingEvaluationCase{"reversed empty", "Role Play, Training", "", kTrainingNeeded},
        TrainingEvaluationCase{"reversed five", "Role Play, Training", "5", std::nullopt},
        TrainingEvaluationCase{"reversed fraction", "Role Play, Training", "8.5",
                               kTrainingNoNumber},
        TrainingEvaluationCase{"reversed twelve", "Role Play, Training", "12", kTrainingAboveTen},
        TrainingEvaluationCase{"reversed negative", "Role Play, Training", "-1", std::nullopt},
        TrainingEvaluationCase{"reversed blanks", "Role Play, Training", " 7 ", std::nullopt},
        TrainingEvaluationCase{"too many digits", "Role Play", "99999999999999999999",
                               kTrainingAboveTen}),
    CaseName{});

// Members are joined by ", ", but the author follows " ," and is followed by a blank: "Sara, Omar"
// and "Ali" give "Sara, Omar ,Ali ". Alone, the author stands bare. The blanks count, since the
// save tests compare the whole body with them.
TEST(TrainingTrainerText, HasTheAuthorLastWithMembers) {
  EXPECT_EQ(TrainingFormCon::trainerText("", "Ali"), "Ali");
  EXPECT_EQ(TrainingFormCon::trainerText("Sara", "Ali"), "Sara ,Ali ");
  EXPECT_EQ(TrainingFormCon::trainerText("Sara, Omar", "Ali"), "Sara, Omar ,Ali ");
}

struct TrainingMembersCase {
  const char* what;
  const char* trainer;
  // In the order of the stored text, trimmed; empty both for the author alone and for an absent
  // text.
  QStringList members;
};

class TrainingMembers : public ::testing::TestWithParam<TrainingMembersCase> {};

// Undoes trainerText(): the author is "Ali" in each case, and what is left are the entries to
// preselect in the team chooser.
TEST_P(TrainingMembers, ReadBackWithoutTheAuthor) {
  EXPECT_EQ(TrainingFormCon::membersOf(GetParam().trainer, "Ali"), GetParam().members);
}

// The author is found by the whole name, not by place or beginning: "Sara ,Omar " keeps its last
// name, and "Alia" stays although it starts with "Ali". Both separators, ", " and " ,", have to
// split, and the blank at the end must not stay on a name.
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingMembers,
    ::testing::Values(
        TrainingMembersCase{"two and the author", "Sara, Omar ,Ali ", {"Sara", "Omar"}},
        TrainingMembersCase{"two without the author", "Sara ,Omar ", {"Sara", "Omar"}},
        TrainingMembersCase{"one and the author", "Omar ,Ali ", {"Omar"}},
        TrainingMembersCase{"a name starting like the author", "Sara ,Alia ", {"Sara", "Alia"}},
        TrainingMembersCase{"the author alone", "Ali", {}},
        TrainingMembersCase{"absent", "", {}}),
    CaseName{});

// ---- the screen ----

vesko::Value trainingCachedTrainee(const char* id, const char* name, const char* zone) {
  // A null id leaves the key out of the map instead of storing an empty one; the entry "Alone" is
  // made that way.
  vesko::Map user;
  if (id) {
    user.set("id", id);
  }
  user.set("name", name);
  user.set("zone", zone);
  return user;
}

QJsonObject trainingTeamOf(const QStringList& names) {
  QJsonArray rows;
  for (const QString& name : names) {
    // The id is worked out before the row is appended, so the rows get 60, 61 and so on, each its
    // own.
    rows.append(QJsonObject{{"users_id", 60 + rows.size()}, {"users_name", name}});
  }
  return successWith(rows);
}

// The edit map of the records screen for a training of these.
QVariantMap trainingEditOf(const char* type,
                           const char* evaluation,
                           const char* team = "Mona Fadhil ,Omar Saleh ") {
  // All but isEdit are texts, the id and the evaluation too. The default team ends with the
  // signed-in "Omar Saleh", so one member, Mona Fadhil, is left to preselect. There is no trainee
  // in the map, and the form shows no chooser for one on an edit.
  return {{"isEdit", true},
          {"trainingID", "9"},
          {"date", "2026-3-16"},
          {"product", "Amoxiclav 625 mg, Others"},
          {"type", type},
          {"team", team},
          {"evaluation", evaluation}};
}

// Sets up a form that can be filled and saved: three cached trainees, two cached products, a team
// answer and a time server of its own. A test scripts the answer to the save itself, and changes
// any of the rest before it opens the form.
class TrainingFormTest : public TrainingTest {
 protected:
  void SetUp() override {
    TrainingTest::SetUp();
    // The settings are one shared instance, so the address is kept before it is replaced and put
    // back in TearDown(); otherwise later tests would ask a server that is gone.
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    // "Alone" has neither id nor zone and serves as the entry that can be picked but not trained.
    // The ids and zones of the other two are what a save has to send along with the name.
    cacheUsers({trainingCachedTrainee(nullptr, "Alone", ""),
                trainingCachedTrainee("41", "Rana Haddad", "البصرة"),
                trainingCachedTrainee("42", "Ali Hassan", "النجف")});
    auto items = vesko::Vesko().openBox<std::string>("item");
    // Cleared first, so that the box holds these two and tests can compare whole lists.
    items->clear();
    items->addAll({"Amoxiclav 625 mg", "Cardiolol 50 mg"});
    // fill() picks "Mona Fadhil", so an answer that replaces this one has to name her wherever
    // fill() is used.
    backend_.answerJson(kTeam, trainingTeamOf({"Mona Fadhil", "Sara Omar"}));
  }

  void TearDown() override {
    // Put back while the fixture is still whole; the fake server is a member and goes after this.
    DeploymentSettings::instance().setTimeServer(savedServer_);
    TrainingTest::TearDown();
  }

  static void cacheUsers(vesko::List users) {
    // Replaces the whole list under the key; nothing is merged with what was cached before.
    vesko::Vesko().openBox<vesko::Value>("userBox")->put("userList", std::move(users));
  }

  MSLTrainingFormView* openForm(const QVariant& arguments = {}) {
    // A fresh record for each opening, made before the route is pushed. The tests read from it
    // whether the form has closed and with what result, which outlives the form itself.
    outcome_ = std::make_shared<RouteOutcome>();
    return openRecording<MSLTrainingFormView>("/MSLTrainingFormView", outcome_, arguments);
  }

  // A pick toggles: an entry that is already chosen is taken off again, which
  // AChangedChoiceKeepsTheStoredOrder uses. A failed assertion leaves this helper but not the test
  // that called it, and the menu then stays open.
  static void tick(DropMenuField* menu, const QStringList& entries) {
    for (const QString& entry : entries) {
      ASSERT_TRUE(pickEntry(menu, entry)) << entry.toStdString();
    }
    menu->closeMenu();
  }

  static void typeEvaluation(MSLTrainingFormView* form, const QString& text) {
    QLineEdit* edit = form->evaluationField()->lineEdit();
    // Empties the field first, so the text replaces a stored evaluation instead of being added to
    // it. Real key events are sent, so the field reacts as it does to a user; an empty text just
    // leaves it cleared.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // A whole new training of Rana Haddad: two products and "Others", both
  // kinds, one member and the evaluation 8.
  static void fill(MSLTrainingFormView* form) {
    // The date is put straight into the controller, without the date picker, and unpadded as the
    // form sends it. The other entries have to match the data of SetUp(); "Others" is not cached,
    // it is one of the two extras the controller adds.
    form->controller()->date.setText("2026-5-10");
    ASSERT_TRUE(pickEntry(form->traineeChoice(), "Rana Haddad"));
    tick(form->productChoice(), {"Amoxiclav 625 mg", "Cardiolol 50 mg", "Others"});
    tick(form->kindChoice(), {"Training", "Role Play"});
    tick(form->teamChoice(), {"Mona Fadhil"});
    typeEvaluation(form, "8");
  }

  static QString buttonText(MSLTrainingFormView* form) {
    return form->sendButton()->button()->look().text;
  }

  FakeSntp sntp_;
  QString savedServer_;
  std::shared_ptr<RouteOutcome> outcome_;
};

TEST_F(TrainingFormTest, NewTrainingSendsItsFieldsInOrderAndCloses) {
  backend_.answerJson(kTrainingInsert, statusOnly("success"));
  // Three days are 259,200,000 ms, far beyond the five seconds allowed below, so a stamp taken
  // from the local clock would fail the test.
  sntp_.setOffsetMs(qint64(3) * 24 * 3600 * 1000);
  MSLTrainingFormView* form = openForm();
  EXPECT_EQ(title(form), "Training Report");
  EXPECT_EQ(buttonText(form), "Send");
  fill(form);
  // Taken before the press, so the stamp can be later by no more than the save needs to get its
  // time.
  const QDateTime before = QDateTime::currentDateTime().addDays(3);
  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(outcome_->result.toString(), "done");
  EXPECT_TRUE(dialogShows("Success | Training has been successfully completed"));

  const QList<FakeBackend::Request> sent = backend_.requestsTo(kTrainingInsert);
  ASSERT_EQ(sent.size(), 1);
  // A copy, because the stamp in it is overwritten once it has been checked. The rest can then be
  // compared as one text, which covers the names, the values and their order together.
  QList<QPair<QString, QString>> fields = sent[0].formFields();
  // Has to stop the test on a wrong count, since the stamp is read by its place, the third field.
  ASSERT_EQ(fields.size(), 10);
  // The stamp is the time server's, three days ahead of the local clock.
  const QDateTime stamp = QDateTime::fromString(fields[2].second, "yyyy-MM-dd HH:mm:ss");
  EXPECT_LE(std::abs(before.secsTo(stamp)), 5) << fields[2].second.toStdString();
  fields[2].second = "<stamp>";
  QStringList named;
  for (const auto& [name, value] : fields) {
    named << name + "=" + value;
  }
  // The id 41 and the zone come from the cached entry of Rana Haddad, not from anything typed. The
  // trainer is the ticked member followed by the signed-in user, with the blank at the end.
  EXPECT_EQ(named.join("&"),
            "dbName=DemoPharma&userID=41&timeStamp=<stamp>&date=2026-5-10&name=Rana Haddad&"
            "zone=البصرة&products=Amoxiclav 625 mg, Cardiolol 50 mg, Others&"
            "type=Training, Role Play&evaluation=8&trainer=Mona Fadhil ,Omar Saleh ");
  // One request for the team in the whole run, although its menu was opened too; it carries the id
  // of the signed-in user, 7.
  EXPECT_EQ(bodiesTo(kTeam), QStringList({"dbName=users&company=DemoPharma&userID=7"}));
}

struct TrainingEditCase {
  const char* what;
  const char* user;
  // What the records screen hands to the form; trainingEditOf() builds it.
  QVariantMap arguments;
  QStringList members;     // preselected
  const char* evaluation;  // in the field at start
  const char* body;
};

// A suite of its own on the same fixture, because a test with parameters cannot share a suite with
// the plain ones.
class TrainingEdit : public TrainingFormTest,
                     public ::testing::WithParamInterface<TrainingEditCase> {};

TEST_P(TrainingEdit, AnUnchangedSaveSendsTheTrainingBack) {
  // The name is the author that is taken out of the stored trainer text and put back on saving. It
  // has to be set before the form opens, as the members are preselected from the start.
  prefs().setString("username", GetParam().user);
  // Names each member the cases preselect; the default answer lacks "Sara" and "Omar" as names of
  // their own.
  backend_.answerJson(kTeam, trainingTeamOf({"Sara", "Omar", "Mona Fadhil"}));
  backend_.answerJson(kTrainingEdit, statusOnly("success"));
  MSLTrainingFormView* form = openForm(GetParam().arguments);
  EXPECT_EQ(title(form), "Update Training");
  EXPECT_EQ(buttonText(form), "Update");
  // An edit cannot move a training to someone else: there is no chooser, and the body below has no
  // user, name or zone, nor a time stamp.
  EXPECT_EQ(form->traineeChoice(), nullptr);
  EXPECT_EQ(textsOf(form->teamChoice()->selectedItems()), GetParam().members);
  EXPECT_EQ(textsOf(form->productChoice()->selectedItems()),
            QStringList({"Amoxiclav 625 mg", "Others"}));
  EXPECT_EQ(form->evaluationField()->text(), GetParam().evaluation);

  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // Equal to a list of one, so this also proves that the save was sent once.
  EXPECT_EQ(bodiesTo(kTrainingEdit), QStringList({GetParam().body}));
  EXPECT_TRUE(dialogShows("Success | Training has been successfully updated"));
}

// The stored trainer text has to survive reading and writing unchanged: "Sara, Omar ,Ali " becomes
// two members and returns the same, and "Ali" stays without blanks. A plain training stored with 0
// shows an empty field and sends an empty evaluation, since any value there would be refused
// without role play.
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingEdit,
    ::testing::Values(
        TrainingEditCase{"members and the author",
                         "Ali",
                         trainingEditOf("Role Play", "7", "Sara, Omar ,Ali "),
                         {"Sara", "Omar"},
                         "7",
                         "dbName=DemoPharma&trainingID=9&date=2026-3-16&products=Amoxiclav 625 mg, "
                         "Others&type=Role Play&evaluation=7&trainer=Sara, Omar ,Ali "},
        TrainingEditCase{"the author alone",
                         "Ali",
                         trainingEditOf("Training, Role Play", "8", "Ali"),
                         {},
                         "8",
                         "dbName=DemoPharma&trainingID=9&date=2026-3-16&products=Amoxiclav 625 mg, "
                         "Others&type=Training, Role Play&evaluation=8&trainer=Ali"},
        TrainingEditCase{"plain training stored with zero",
                         "Omar Saleh",
                         trainingEditOf("Training", "0"),
                         {"Mona Fadhil"},
                         "",
                         "dbName=DemoPharma&trainingID=9&date=2026-3-16&products=Amoxiclav 625 mg, "
                         "Others&type=Training&evaluation=&trainer=Mona Fadhil ,Omar Saleh "}),
    CaseName{});

TEST_F(TrainingFormTest, AChangedChoiceKeepsTheStoredOrder) {
  QVariantMap arguments = trainingEditOf("Role Play, Training", "7");
  // Stored in another order than the list offers, where "Others" comes last. The new product has
  // to go to the end of the text, not to its place in the list.
  arguments["product"] = "Others, Amoxiclav 625 mg";
  MSLTrainingFormView* form = openForm(arguments);
  tick(form->productChoice(), {"Cardiolol 50 mg"});
  EXPECT_EQ(form->controller()->products.text(), "Others, Amoxiclav 625 mg, Cardiolol 50 mg");
  // "Role Play" is already chosen, so this pick removes it and leaves "Training".
  tick(form->kindChoice(), {"Role Play"});
  EXPECT_EQ(form->controller()->kinds.text(), "Training");
}

// Unlike a plain training, whose 0 is shown as empty: role play needs an evaluation, so an emptied
// field would keep an unchanged training from being saved.
TEST_F(TrainingFormTest, ARolePlayStoredWithZeroKeepsIt) {
  MSLTrainingFormView* form = openForm(trainingEditOf("Role Play", "0"));
  EXPECT_EQ(form->evaluationField()->text(), "0");
}

TEST_F(TrainingFormTest, AnEmptyFormSaysWhatIsMissingAndSendsNothing) {
  MSLTrainingFormView* form = openForm();
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Attention !! | You have forgotten some requirements."));
  EXPECT_EQ(form->dateField()->errorText(), "The date is required");
  EXPECT_EQ(form->traineeChoice()->errorText(), "At least one name must be selected.");
  EXPECT_EQ(form->productChoice()->errorText(), "This is required");
  EXPECT_EQ(form->kindChoice()->errorText(), "At least one item must be selected.");
  // Members are optional. The evaluation has no error either, because with no kind chosen there is
  // no role play that asks for one.
  EXPECT_EQ(form->teamChoice()->errorText(), "");
  EXPECT_EQ(form->evaluationField()->errorText(), "");
  // Gives a request that was wrongly started the time to arrive before its absence is checked.
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo(kTrainingInsert).isEmpty());
  EXPECT_FALSE(outcome_->closed);
}

TEST_F(TrainingFormTest, AloneIsNobodyToTrain) {
  MSLTrainingFormView* form = openForm();
  fill(form);
  // Everything else is filled in validly and this pick takes the place of Rana Haddad, so the
  // refusal can come from the trainee alone.
  ASSERT_TRUE(pickEntry(form->traineeChoice(), "Alone"));
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("You have forgotten some requirements."));
  EXPECT_EQ(form->traineeChoice()->errorText(), "At least one name must be selected.");
  EXPECT_TRUE(backend_.requestsTo(kTrainingInsert).isEmpty());
}

TEST_F(TrainingFormTest, ARefusedSaveSaysSoAndKeepsTheForm) {
  backend_.answerJson(kTrainingInsert, statusOnly("fail"));
  MSLTrainingFormView* form = openForm();
  fill(form);
  pressBusy(form->sendButton());
  // The backend did answer, with another status than success, so the message speaks of the upload
  // and the form stays open with its entries for another try.
  ASSERT_TRUE(runUntil([] { return snackMessage() == "The data has been failed to upload"; }));
  EXPECT_EQ(OverlayHost::instance().currentWidget()->findChild<QLabel*>("snackTitle")->text(),
            "Failed");
  EXPECT_FALSE(outcome_->closed);
  EXPECT_EQ(form->controller()->evaluation.text(), "8");
}

TEST_F(TrainingFormTest, ASaveWithoutAnAnswerShowsTheButtonsError) {
  // The request is never answered, so the client's own time limit has to end it; shortened, it
  // does so while runUntil() still waits.
  shortLimits();
  backend_.stall(kTrainingInsert);
  MSLTrainingFormView* form = openForm();
  fill(form);
  QPointer<BusyButton> busy = form->sendButton()->button();
  busy->press();
  ASSERT_TRUE(runUntil([&] { return busy->state() == BusyButton::State::failed; }));
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_FALSE(outcome_->closed);
  // The entries are still there after the failure, so the user can press again without filling in
  // the form anew.
  EXPECT_EQ(form->controller()->products.text(), "Amoxiclav 625 mg, Cardiolol 50 mg, Others");
}

TEST_F(TrainingFormTest, ASaveAnsweredAfterTheFormWentShowsNothing) {
  // The delay leaves time to go back while the request is under way.
  backend_.answer(kTrainingInsert, {.body = R"({"status":"success"})", .delayMs = 400});
  MSLTrainingFormView* form = openForm();
  fill(form);
  form->sendButton()->button()->press();
  // The form may be left once the request has reached the backend. Left earlier, it would send
  // nothing, which is the case of the next test.
  ASSERT_TRUE(requestsReach(kTrainingInsert, 1));
  backWith();
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // First the backend has to finish its late answer, then the client gets 200 ms to handle it;
  // checked sooner, the test would pass without having seen anything.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  runFor(200);
  // The form was closed by going back. The late success must not hand over "done", open a dialog
  // or close the route that is now on top.
  EXPECT_FALSE(outcome_->result.isValid());
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_EQ(navigator_->currentRoute(), "/home");
}

TEST_F(TrainingFormTest, AFormLeftDuringTheTimeLookUpSendsNothing) {
  backend_.answerJson(kTrainingInsert, statusOnly("success"));
  // A save asks for the time first and sends the training after it. The delay holds it between the
  // two steps.
  sntp_.setDelayMs(400);
  MSLTrainingFormView* form = openForm();
  fill(form);
  form->sendButton()->button()->press();
  ASSERT_TRUE(runUntil([&] { return sntp_.requestsSeen() > 0; }));
  backWith();
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // Twice the delay of the time server, so its answer has come and the save had its chance to go
  // on.
  runFor(800);  // the time comes meanwhile
  EXPECT_TRUE(backend_.requestsTo(kTrainingInsert).isEmpty());
  EXPECT_FALSE(navigator_->isDialogOnTop());
}

TEST_F(TrainingFormTest, NoTimeServerNoSave) {
  // Without an answer there is no stamp, and the local clock is no substitute: the button fails
  // and nothing is sent.
  sntp_.setSilent(true);
  shortTimeServerWait();
  MSLTrainingFormView* form = openForm();
  fill(form);
  QPointer<BusyButton> busy = form->sendButton()->button();
  busy->press();
  ASSERT_TRUE(runUntil([&] { return busy->state() == BusyButton::State::failed; }));
  EXPECT_TRUE(backend_.requestsTo(kTrainingInsert).isEmpty());
}

TEST_F(TrainingFormTest, AnEmptyCacheThatCannotBeFilledOffersNobodyThenOneReload) {
  // Undoes the list cached by SetUp(), so the form has to ask the backend, and that answer fails
  // too.
  vesko::Vesko().openBox<vesko::Value>("userBox")->clear();
  backend_.answerJson(kUsers, statusOnly("fail"));
  MSLTrainingFormView* form = openForm();
  DropDownPanel* panel = openMenu(form->traineeChoice());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->model()->rowCount(), 0);
  EXPECT_EQ(panel->findChild<QLabel*>("noUserText")->text(), "User not found");
  auto* reload = panel->findChild<QPushButton*>("reloadUserList");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->text(), "Reload user lsit");

  // The reload waits in the chooser's place, then offers no second one.
  backend_.answer(kUsers, {.body = R"({"status":"success","data":[]})", .delayMs = 300});
  reload->click();
  // Page 1 of the stack is the waiting one and page 0 the chooser. The 300 ms of the answer keep
  // page 1 up long enough to be seen.
  EXPECT_TRUE(runUntil([&] { return form->traineeStack()->currentIndex() == 1; }));
  ASSERT_TRUE(runUntil([&] { return form->controller()->usersReloaded; }));
  EXPECT_EQ(form->traineeStack()->currentIndex(), 0);
  // One request from opening the form with an empty cache and one from the reload.
  EXPECT_EQ(backend_.requestsTo(kUsers).size(), 2);
  panel = openMenu(form->traineeChoice());
  ASSERT_NE(panel, nullptr);
  // The capital letters matter: this is the text after a reload, another than "User not found"
  // before it.
  EXPECT_EQ(panel->findChild<QLabel*>("noUserText")->text(), "User Not Found");
  form->traineeChoice()->closeMenu();
}

TEST_F(TrainingFormTest, ProductsEndWithTheTwoExtrasAndFoldCase) {
  MSLTrainingFormView* form = openForm();
  TrainingFormCon* con = form->controller().get();
  EXPECT_EQ(awaitTask(con->loadItemsFromVesko("")),
            QStringList({"Amoxiclav 625 mg", "Cardiolol 50 mg", "Selling Skills", "Others"}));
  // Case is ignored and the extras are filtered like the rest. "s" finds "Selling Skills" and the
  // end of "Others", while neither cached product has that letter.
  EXPECT_EQ(awaitTask(con->loadItemsFromVesko("OTH")), QStringList({"Others"}));
  EXPECT_EQ(awaitTask(con->loadItemsFromVesko("s")), QStringList({"Selling Skills", "Others"}));
  // A filled cache is enough; the backend is asked for products when the box is empty, as in the
  // next test.
  EXPECT_TRUE(backend_.requestsTo(kItems).isEmpty());
}

TEST_F(TrainingFormTest, AnEmptyProductCacheIsFilledAndOffersOneReload) {
  vesko::Vesko().box<std::string>("item")->clear();
  backend_.answerJson(kItems,
                      successWith({QJsonObject{{"report_item_name", "Glucomet XR 500 mg"}}}));
  MSLTrainingFormView* form = openForm();
  DropDownPanel* panel = openMenu(form->productChoice());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(backend_.requestsTo(kItems).size(), 1);
  // The one product from the backend and the two extras, "Selling Skills" and "Others".
  EXPECT_EQ(panel->model()->rowCount(), 3);

  // The extras keep the list from ever being empty by itself, so a filter that matches none of
  // them is needed to bring up the text and the reload button.
  panel->applyFilter("xyz");
  auto* text = panel->findChild<QLabel*>("noItemText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "No results found for \"xyz\".");
  auto* reload = panel->findChild<QPushButton*>("reloadItemsList");
  ASSERT_NE(reload, nullptr);
  EXPECT_EQ(reload->text(), "Reload Items List");

  // An empty list, and late, so that the loading page can be seen and the reload brings nothing
  // new.
  backend_.answer(kItems, {.body = R"({"status":"success","data":[]})", .delayMs = 300});
  reload->click();
  ASSERT_TRUE(runUntil([&] { return form->productStack()->currentIndex() == 1; }));
  EXPECT_EQ(form->productStack()->currentWidget()->findChild<QLabel*>("itemsLoading")->text(),
            "Loading items...");
  ASSERT_TRUE(runUntil([&] { return form->productStack()->currentIndex() == 0; }));
  // The menu is opened anew after the reload, and the filter has to be set again for the empty
  // state to show.
  panel = openMenu(form->productChoice());
  ASSERT_NE(panel, nullptr);
  panel->applyFilter("xyz");
  ASSERT_NE(panel->findChild<QLabel*>("noItemText"), nullptr);
  EXPECT_EQ(panel->findChild<QLabel*>("noItemText")->text(), "Item Not Found");
  EXPECT_EQ(panel->findChild<QPushButton*>("reloadItemsList"), nullptr);
  form->productChoice()->closeMenu();
}

struct TrainingTeamCase {
  const char* what;
  FakeBackend::Answer answer;
  const char* filter;
  QStringList members;
  // Empty unless a case names some, so the cases without it also check that nothing is shown.
  QStringList told{};  // the snackbars, "title: message"
};

class TrainingTeam : public TrainingFormTest,
                     public ::testing::WithParamInterface<TrainingTeamCase> {};

TEST_P(TrainingTeam, OffersTheMembersTheBackendNames) {
  // Takes the place of the answer from SetUp() before the form opens, so the form itself never
  // sees the default team.
  backend_.answer(kTeam, GetParam().answer);
  MSLTrainingFormView* form = openForm();
  // Drops what has been shown up to here, so the later comparison covers the messages of the call
  // below.
  takeSnackbars();
  EXPECT_EQ(awaitTask(form->controller()->getTeamData(GetParam().filter)), GetParam().members);
  EXPECT_EQ(takeSnackbars(), GetParam().told);
}

// Rows without an id, unlike those of trainingTeamOf(): the name is all that the choice needs.
const QByteArray kTrainingTeamRows =
    R"({"status":"success","data":[{"users_name":"Mona Fadhil"},{"users_name":"Sara Omar"}]})";

// The filter minds case here, unlike that of the products: "sara" finds nobody. Another status
// gives an empty list in silence, while a malformed success or a server error also tells the user.
// One row without a usable name spoils the whole list, so "Mona Fadhil" beside it is not offered
// either.
INSTANTIATE_TEST_SUITE_P(
    Table,
    TrainingTeam,
    ::testing::Values(
        TrainingTeamCase{"all", {.body = kTrainingTeamRows}, "", {"Mona Fadhil", "Sara Omar"}},
        TrainingTeamCase{"matching case", {.body = kTrainingTeamRows}, "Sara", {"Sara Omar"}},
        TrainingTeamCase{"other case", {.body = kTrainingTeamRows}, "sara", {}},
        TrainingTeamCase{"another status", {.body = R"({"status":"fail"})"}, "", {}},
        TrainingTeamCase{"a success without a list",
                         {.body = R"({"status":"success","data":"Mona Fadhil"})"},
                         "",
                         {},
                         {"Failed: An unexpected error occurred. Please try again later."}},
        TrainingTeamCase{
            "a member without a name",
            {.body = R"({"status":"success","data":[{"users_name":"Mona Fadhil"},{"id":4}]})"},
            "",
            {},
            {"Failed: An unexpected error occurred. Please try again later."}},
        TrainingTeamCase{
            "a member whose name is null",
            {.body = R"({"status":"success","data":[{"users_name":null},{"users_name":"Sara"}]})"},
            "",
            {},
            {"Failed: An unexpected error occurred. Please try again later."}},
        TrainingTeamCase{"server error",
                         {.status = 500, .body = "{}"},
                         "",
                         {},
                         {"Failed: Server error. Please try again later."}}),
    CaseName{});

}  // namespace
