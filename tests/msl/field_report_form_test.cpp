// The field-report form against the fake backend: what a new report and an
// edit send, the evaluation rule, the checks when sent, a typed doctor who
// was never chosen, and the "Alone" entry written back into the user cache.
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "await.h"
#include "case_name.h"
#include "control/msl/field_report_form_con.h"
#include "field_report_fixture.h"
#include "held_decoding.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "view/msl/assessment_form_view.h"
#include "view/msl/field_doctor_field.h"
#include "view/msl/field_report_form_view.h"
#include "widgets/type_ahead_field.h"
#include "window_clicks.h"

namespace {

const QString kBasraZone = QStringLiteral("البصرة");

// Starts each test with a filled user list and product box, so a form finds its choices locally
// and a request for them is something a test can notice.
class FieldReportFormTest : public FieldReportTest {
 protected:
  void SetUp() override {
    FieldReportTest::SetUp();
    // The two representatives have different zones, so a doctor request shows whose zone was used.
    vesko::Vesko().openBox<vesko::Value>("userBox")->put(
        "userList",
        vesko::List{
            vesko::Map{{"id", "41"}, {"name", "Rana Haddad"}, {"zone", kBasraZone.toStdString()}},
            vesko::Map{{"id", "42"}, {"name", "Ali Hassan"}, {"zone", "Z2"}}});
    // The late-answer tests count on exactly these three products and the two users above; adding
    // one here means changing the numbers there.
    vesko::Vesko().box<std::string>("item")->addAll(
        {"Cardiolol 50 mg", "Atorvex 20 mg", "Vitamax D3 5000 IU"});
    // The letters "ali" occur in "Dr. Dalia Hussein" as well as in "Dr. Ali Hassan", so a test has
    // to pick a suggestion by its title and not by its position. Each doctor has a different
    // region, which shows whose row filled the form.
    backend_.answerJson(kDrname, successWith({doctorRow(11, "Dr. Ali Hassan", kBasraZone),
                                              doctorRow(12, "Dr. Dalia Hussein", kBasraZone,
                                                        "Al-Nakheel Pharmacy", "Abu Al-Khaseeb"),
                                              doctorRow(13, "Dr. Noor Jabbar", kBasraZone,
                                                        "Al-Noor Pharmacy", "Al-Jazair")}));
  }

  // Each opening gets a new outcome, so a closed flag left by an earlier form cannot satisfy a
  // wait for this one.
  FieldReportFormView* openForm(const QVariant& arguments = {}) {
    outcome_ = std::make_shared<RouteOutcome>();
    return openRecording<FieldReportFormView>("/FieldReportFormView", outcome_, arguments);
  }

  static QVariantMap editArguments() { return fieldEditArguments(12, "2026-3-3"); }

  // Selects and deletes the old content through key events before typing. With an empty text the
  // last call sends no keys, so the field ends up empty as if the user had cleared it.
  static void typeInto(CustomTextFormField* field, const QString& text) {
    QWidget* editor = field->editor();
    editor->setFocus();
    QTest::keySequence(editor, QKeySequence::SelectAll);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
  }

  // Tells whether the form opened last has closed and with which result; the pointer is null until
  // openForm has run.
  std::shared_ptr<RouteOutcome> outcome_;
};

// Follows one report from the choices to the request body, where the order of the fields is
// compared along with their values.
TEST_F(FieldReportFormTest, NewReportSendsItsFieldsInOrder) {
  backend_.answerJson(kFieldInsert, statusOnly("success"));
  FieldReportFormView* form = openForm();
  FieldReportFormCon* con = form->controller().get();
  EXPECT_EQ(title(form), "Add Report");
  EXPECT_EQ(form->sendButton()->button()->look().text, "Send");
  con->date.setText("2026-5-10");
  ASSERT_TRUE(pickEntry(form->userChoice(), "Rana Haddad"));
  // The request is awaited before the loading flag, because the flag alone could still be false
  // when the download has not begun, and the doctor would then be searched in an empty list.
  ASSERT_TRUE(requestsReach(kDrname, 1));
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading(); }));
  ASSERT_TRUE(chooseDoctor(form, "ali", "Dr. Ali Hassan"));
  EXPECT_EQ(form->doctorField()->typeAhead()->lineEdit()->text(), "Dr. Ali Hassan");
  ASSERT_TRUE(pickEntry(form->itemChoice(), "Cardiolol 50 mg"));
  ASSERT_TRUE(pickEntry(form->itemChoice(), "Vitamax D3 5000 IU"));
  form->itemChoice()->closeMenu();
  typeInto(form->notesField(), "Asked for the new leaflet.");
  typeInto(form->evaluationField(), "7");

  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  // The result handed back to the page below is checked apart from the closing, since leaving the
  // form by going back closes it as well.
  EXPECT_EQ(outcome_->result.toString(), "done");
  // Zone and region were not typed: they match the chosen doctor's row, whose region is
  // doctorRow's default. The two products are joined with a comma and a blank in the order they
  // were picked, and by and byID are those of the signed-in user.
  EXPECT_EQ(bodiesTo(kFieldInsert),
            QStringList({"dbName=DemoPharma&date=2026-5-10&medRepName=Rana Haddad&"
                         "drName=Dr. Ali Hassan&zone=البصرة&region=Al-Ashar&"
                         "items=Cardiolol 50 mg, Vitamax D3 5000 IU&evaluation=7&"
                         "notes=Asked for the new leaflet.&by=Omar Saleh&byID=7"}));
  // Comparing the whole list also proves that choosing one representative asked for the doctors a
  // single time, with her zone from the cached user list.
  EXPECT_EQ(bodiesTo(kDrname), QStringList({"dbName=DemoPharma&myzone=البصرة"}));
  EXPECT_TRUE(dialogShows("Success | The report has been inserted successfully"));
}

TEST_F(FieldReportFormTest, EditOpensWithItsProductsAndSendsTheRowsIdentifierLast) {
  backend_.answerJson(kFieldEdit, statusOnly("success"));
  FieldReportFormView* form = openForm(editArguments());
  EXPECT_EQ(title(form), "Update Report");
  EXPECT_EQ(form->sendButton()->button()->look().text, "Update");
  EXPECT_EQ(form->userChoice()->shownText(), "Rana Haddad");
  EXPECT_EQ(form->itemChoice()->selectedItems(),
            QVariantList({"Cardiolol 50 mg", "Atorvex 20 mg"}));
  EXPECT_EQ(form->doctorField()->typeAhead()->lineEdit()->text(), "Dr. Ali Hassan");
  // Clears the 8 that came with the arguments. The body below then still holds the evaluation key,
  // with nothing after the equals sign.
  typeInto(form->evaluationField(), "");

  pressBusy(form->sendButton());
  ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
  EXPECT_EQ(bodiesTo(kFieldEdit),
            QStringList({"dbName=DemoPharma&date=2026-3-3&medRepName=Rana Haddad&"
                         "drName=Dr. Ali Hassan&zone=البصرة&region=Al-Ashar&"
                         "items=Cardiolol 50 mg, Atorvex 20 mg&evaluation=&"
                         "notes=Asked for the leaflet.&by=Omar Saleh&byID=7&fieldID=12"}));
  // The doctor, zone and region come from the arguments, so opening and saving an edit without
  // touching the representative downloads no doctors.
  EXPECT_TRUE(backend_.requestsTo(kDrname).isEmpty());
  EXPECT_TRUE(dialogShows("Success | The report has been updated successfully"));
}

struct EvaluationCase {
  const char* what;
  const char* typed;
  // The error expected under the field; nullopt means the value is accepted and the report is
  // sent.
  std::optional<QString> message;
};

class FieldEvaluation : public FieldReportFormTest,
                        public ::testing::WithParamInterface<EvaluationCase> {};

// Uses the edit form because its arguments already fill the other required fields, so the
// evaluation alone decides whether the report goes out.
TEST_P(FieldEvaluation, IsAWholeNumberOfAtMostTen) {
  backend_.answerJson(kFieldEdit, statusOnly("success"));
  FieldReportFormView* form = openForm(editArguments());
  typeInto(form->evaluationField(), GetParam().typed);
  pressBusy(form->sendButton());
  EXPECT_EQ(form->evaluationField()->errorText(), GetParam().message.value_or(QString()));
  if (GetParam().message) {
    EXPECT_TRUE(dialogShows("Attention !! | You have forgotten some requirements."));
    EXPECT_TRUE(backend_.requestsTo(kFieldEdit).isEmpty());
  } else {
    ASSERT_TRUE(runUntil([&] { return outcome_->closed; }));
    // The ampersands on both sides pin the whole value: a sent 70 would not pass for 7, and " -2 "
    // has to arrive with its blanks. If no request was made, value(0) is an empty string and the
    // check fails instead of reading past the list.
    EXPECT_TRUE(bodiesTo(kFieldEdit)
                    .value(0)
                    .contains("&evaluation=" + QString::fromUtf8(GetParam().typed) + "&"));
  }
}

// The upper limit is 10, and there is no lower one at zero, as -2 passes. 1.5 is below the limit
// but is refused for not being whole. The value of twenty nines does not fit into 64 bits, yet it
// has to get the message about the limit and not the one about numbers.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldEvaluation,
    ::testing::Values(EvaluationCase{"empty", "", std::nullopt},
                      EvaluationCase{"seven", "7", std::nullopt},
                      EvaluationCase{"eleven", "11", QStringLiteral("Please enter 10 or less")},
                      EvaluationCase{"a fraction", "1.5", QStringLiteral("Enter only number")},
                      EvaluationCase{"letters", "abc", QStringLiteral("Enter only number")},
                      EvaluationCase{"negative with blanks", " -2 ", std::nullopt},
                      EvaluationCase{"too many digits", "99999999999999999999",
                                     QStringLiteral("Please enter 10 or less")}),
    CaseName{});

TEST_F(FieldReportFormTest, SendWithoutRepresentativeSaysWhatIsMissing) {
  FieldReportFormView* form = openForm();
  pressBusy(form->sendButton());
  // The dialog is awaited first, so the field errors below are read after the check has run.
  ASSERT_TRUE(dialogShows("Attention !! | You have forgotten some requirements."));
  EXPECT_EQ(form->userChoice()->errorText(), "Please select the Med. Rep.");
  EXPECT_EQ(form->dateField()->errorText(), "This is required");
  EXPECT_EQ(form->itemChoice()->errorText(), "This is required");
  EXPECT_EQ(form->notesField()->errorText(), "This is required");
  // The evaluation is optional: left empty beside four failing fields, it shows no error.
  EXPECT_EQ(form->evaluationField()->errorText(), "");
  EXPECT_TRUE(backend_.requestsTo(kFieldInsert).isEmpty());
}

// The typed text equals a downloaded doctor's name letter for letter and is still refused, because
// a name counts once it is picked from the suggestions. Otherwise a report could go out without
// the zone and region that come with the pick.
TEST_F(FieldReportFormTest, TypedDoctorWhoWasNeverChosenIsRefused) {
  FieldReportFormView* form = openForm();
  FieldReportFormCon* con = form->controller().get();
  ASSERT_TRUE(pickEntry(form->userChoice(), "Rana Haddad"));
  // Waits for the download to finish, so the refusal cannot be put down to a missing doctor list.
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  QLineEdit* search = form->doctorField()->typeAhead()->lineEdit();
  search->setFocus();
  QTest::keyClicks(search, "Dr. Ali Hassan");
  // Closes the suggestions without picking one, which leaves the text in the field and the
  // controller's drName empty.
  form->doctorField()->typeAhead()->closePopup();
  pressBusy(form->sendButton());
  ASSERT_TRUE(dialogShows("Attention !!"));
  EXPECT_EQ(form->doctorField()->textField()->errorText(), "Please select the name of the doctor");
  EXPECT_EQ(form->userChoice()->errorText(), "");
  EXPECT_TRUE(con->drName.text().isEmpty());
}

// Closing the form with the cursor in the doctor field ran the field's focus
// handler on a half-destroyed field (the sanitizers saw it read its deleted
// list): the form goes with its list, and the focus moves on.
TEST_F(FieldReportFormTest, ClosingTheFormWithTheFocusInTheDoctorFieldLeavesNoList) {
  FieldReportFormView* form = openForm();
  FieldReportFormCon* con = form->controller().get();
  ASSERT_TRUE(pickEntry(form->userChoice(), "Rana Haddad"));
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  TypeAheadField* doctor = form->doctorField()->typeAhead();
  clickInWindow(doctor->lineEdit());
  QTest::keyClicks(doctor->lineEdit(), "dal");
  ASSERT_TRUE(runUntil([&] { return doctor->isPopupOpen(); }));
  // The focus has to be in the field at the moment of closing, or the test would pass without
  // reaching the case it is for.
  ASSERT_TRUE(doctor->lineEdit()->hasFocus());
  // QPointer turns null when its object is deleted, so these two can be asked about the popup and
  // the form after both are gone.
  QPointer<TypeAheadPopup> popup = doctor->popup();
  QPointer<QWidget> gone = form;
  backWith();
  EXPECT_TRUE(runUntil([&] { return outcome_->closed && !gone; }));
  EXPECT_TRUE(popup.isNull());
  // Lets events still queued at the closing run, so a handler that touches the deleted field would
  // do so within this test.
  runFor(20);
}

// Esc with the doctor suggestions open closed the whole form, and what was
// entered was lost: it closes the suggestions only.
TEST_F(FieldReportFormTest, EscWithTheDoctorSuggestionsOpenKeepsTheFormAsItWas) {
  useKeyMap();
  FieldReportFormView* form = openForm();
  FieldReportFormCon* con = form->controller().get();
  con->date.setText("2026-5-10");
  ASSERT_TRUE(pickEntry(form->userChoice(), "Rana Haddad"));
  ASSERT_TRUE(runUntil([&] { return !con->doctorsLoading() && !backend_.busy(); }));
  typeInto(form->notesField(), "Asked for the leaflet.");
  TypeAheadField* doctor = form->doctorField()->typeAhead();
  doctor->lineEdit()->setFocus();
  QTest::keyClicks(doctor->lineEdit(), "dal");
  // Waits for real rows and not just an open popup, so Esc meets the suggestions in their final
  // state.
  ASSERT_TRUE(runUntil([&] {
    return doctor->isPopupOpen() && doctor->popup()->state() == TypeAheadPopup::State::rows;
  }));

  QTest::keyClick(doctor->lineEdit(), Qt::Key_Escape);
  // A form that wrongly closes may need a few turns of the event loop to do so; checking at once
  // could miss it.
  runFor(50);
  EXPECT_FALSE(doctor->isPopupOpen());
  EXPECT_FALSE(outcome_->closed) << "the form was left";
  EXPECT_EQ(navigator_->topPage(), form);
  EXPECT_EQ(doctor->lineEdit()->text(), "dal");
  EXPECT_EQ(con->date.text(), "2026-5-10");
  EXPECT_EQ(con->medRepName.text(), "Rana Haddad");
  EXPECT_EQ(con->notes.text(), "Asked for the leaflet.");

  // Nothing is open over the form now: Esc leaves it.
  QTest::keyClick(doctor->lineEdit(), Qt::Key_Escape);
  EXPECT_TRUE(runUntil([&] { return outcome_->closed; }));
}

TEST_F(FieldReportFormTest, SaveWithoutAnswerShowsTheButtonsErrorAndKeepsTheForm) {
  // The backend gives no answer to the save, which must end in the button's failed state with the
  // form and its entries kept.
  backend_.drop(kFieldEdit);
  FieldReportFormView* form = openForm(editArguments());
  QPointer<BusyButton> busy = form->sendButton()->button();
  // The replacement drops the callback it is handed, so nothing scheduled through it can move the
  // button on before the state is read.
  busy->setScheduler([](int, std::function<void()>) {});  // the error state stays
  busy->press();
  ASSERT_TRUE(runUntil([&] { return busy->state() == BusyButton::State::failed; }));
  EXPECT_FALSE(outcome_->closed);
  EXPECT_EQ(form->controller()->notes.text(), "Asked for the leaflet.");
}

QStringList namesOf(const QVariantList& users) {
  QStringList names;
  for (const QVariant& user : users) {
    names << user.toMap().value("name").toString();
  }
  return names;
}

TEST_F(FieldReportFormTest, AloneIsWrittenBackAndListedByTheAssessmentChooser) {
  FieldReportFormView* form = openForm();
  // The filter is case-sensitive: "Al" finds "Ali Hassan" and "Alone", while "al" finds nobody,
  // although both names would match if case were ignored. "Alone" is filtered like the other
  // entries and comes last.
  EXPECT_EQ(namesOf(awaitTask(form->controller()->getUserData(""))),
            QStringList({"Rana Haddad", "Ali Hassan", "Alone"}));
  EXPECT_EQ(namesOf(awaitTask(form->controller()->getUserData("Al"))),
            QStringList({"Ali Hassan", "Alone"}));
  EXPECT_EQ(namesOf(awaitTask(form->controller()->getUserData("al"))), QStringList());
  backWith();

  auto* assessment = open<AssessmentFormView>("/AssessmentFormView");
  EXPECT_EQ(namesOf(awaitTask(assessment->controller()->getUserData(""))),
            QStringList({"Rana Haddad", "Ali Hassan", "Alone"}));
  // No users were requested by either form, so both lists were served from the box that SetUp
  // filled.
  EXPECT_EQ(backend_.requestsTo(kUsers).size(), 0);
}

// The list is written anew while "Alone" is being added to the one read: the entry goes into the
// new list, which is what is offered, and nothing of the old comes back.
TEST_F(FieldReportFormTest, AloneGoesIntoAListWrittenWhileItWasAdded) {
  FieldReportFormView* form = openForm();
  auto box = vesko::Vesko().box<vesko::Value>("userBox");
  const vesko::Value fresh =
      vesko::List{vesko::Map{{"id", "43"}, {"name", "Huda Kareem"}, {"zone", "Z3"}}};
  // The hold has to exist before getUserData is called and last until the new list is stored. A
  // QCoro task starts running when it is called, so the old list is already being worked on when
  // put replaces it. Released earlier, the task could finish first and the overlap would not be
  // tested.
  HeldDecoding held;
  QCoro::Task<QVariantList> choosing = form->controller()->getUserData("");
  box->put("userList", fresh);
  held.release();
  // Rana Haddad and Ali Hassan were in the list read at the start; either of them here would mean
  // the result was built from the old one.
  EXPECT_EQ(namesOf(awaitTask(std::move(choosing))), QStringList({"Huda Kareem", "Alone"}));
  // The added entry has a name and an empty zone but no id, so code that reads this list cannot
  // count on an id being there.
  const vesko::Value expected =
      vesko::List{vesko::Map{{"id", "43"}, {"name", "Huda Kareem"}, {"zone", "Z3"}},
                  vesko::Map{{"name", "Alone"}, {"zone", ""}}};
  EXPECT_EQ(box->get("userList"), expected);
}

TEST_F(FieldReportFormTest, EmptyUserCacheThatCannotBeFilledOffersAloneAndStoresNothing) {
  // SetUp has stored a user list, which has to go so that the form turns to the backend.
  vesko::Vesko().box<vesko::Value>("userBox")->clear();
  backend_.drop(kUsers);
  FieldReportFormView* form = openForm();
  EXPECT_EQ(namesOf(awaitTask(form->controller()->getUserData(""))), QStringList({"Alone"}));
  // At least one request is enough here, so the test does not fix how often the form tries again.
  EXPECT_GE(backend_.requestsTo(kUsers).size(), 1);
  EXPECT_FALSE(vesko::Vesko().box<vesko::Value>("userBox")->containsKey("userList"));
}

// One kind of request that is still open when the form closes: start sets it off, and answer
// arrives at path after the form has gone.
struct FieldLateCase {
  const char* what;
  const char* path;
  QJsonObject answer;
  std::function<void(FieldReportFormView*)> start;
};

class FieldLateAnswers : public FieldReportFormTest,
                         public ::testing::WithParamInterface<FieldLateCase> {};

TEST_P(FieldLateAnswers, AfterTheFormWentChangeNothing) {
  // A zone stored beforehand makes its removal visible, and Z0 differs from the Z1 chosen in the
  // doctors case.
  prefs().setString("previousZone", "Z0");
  // The delay of 400 ms leaves time to see the request arrive and close the form before the answer
  // is sent.
  backend_.answer(
      GetParam().path,
      {.body = QJsonDocument(GetParam().answer).toJson(QJsonDocument::Compact), .delayMs = 400});
  // The edit arguments fill the required fields, without which the save case would stop at the
  // form's checks and send no request.
  FieldReportFormView* form = openForm(editArguments());
  GetParam().start(form);
  // The request must have reached the backend before the form goes; otherwise there would be no
  // late answer to test.
  ASSERT_TRUE(requestsReach(GetParam().path, 1));
  backWith();
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // The backend is done once the answer is out, but the code handling it may run a little later,
  // so the checks wait a moment more.
  runFor(100);
  EXPECT_EQ(navigator_->currentRoute(), "/home");
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_TRUE(snacks_.isEmpty()) << snacks_.join(" | ").toStdString();
  EXPECT_TRUE(cachedDoctors().isEmpty());
  // Only a doctor download takes the zone away, as it begins.
  EXPECT_EQ(prefs().containsKey("previousZone"),
            QLatin1String(GetParam().path) != QLatin1String(kDrname));
  // The counts are those from SetUp. Late products would change the 3 whether they were added or
  // replaced the list, and the 2 likewise rules out the late user.
  EXPECT_EQ(vesko::Vesko().box<std::string>("item")->length(), 3);
  EXPECT_EQ(
      vesko::Vesko().box<vesko::Value>("userBox")->get("userList").getIf<vesko::List>()->size(), 2);
}

// Each case starts its work without waiting for it, as the form must be closed in between. The
// answers are successful and carry names or zones found nowhere in SetUp, so whatever they would
// store stands out.
INSTANTIATE_TEST_SUITE_P(
    Table,
    FieldLateAnswers,
    ::testing::Values(
        FieldLateCase{"doctors", FieldReportTest::kDrname,
                      successWith({doctorRow(1, "Dr. Late", "Z1")}),
                      [](FieldReportFormView* form) {
                        form->controller()->chooseUser({{"name", "Ali Hassan"}, {"zone", "Z1"}});
                      }},
        FieldLateCase{"products", FieldReportTest::kItems,
                      successWith({QJsonObject{{"report_item_name", "Late product"}}}),
                      [](FieldReportFormView* form) {
                        detach(form->controller()->fetchItemsAndStoreVesko());
                      }},
        FieldLateCase{
            "users", MslTest::kUsers,
            successWith(
                {QJsonObject{{"users_id", 9}, {"users_name", "Late user"}, {"users_zone", "Z9"}}}),
            [](FieldReportFormView* form) { detach(form->controller()->updateUserList()); }},
        FieldLateCase{"the save", FieldReportTest::kFieldEdit, statusOnly("success"),
                      [](FieldReportFormView* form) { form->sendButton()->button()->press(); }}),
    CaseName{});

}  // namespace
