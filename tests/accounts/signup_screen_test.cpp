// The sign-up screen against the fake backend.
#include "accounts_fixture.h"
#include "control/auth/sign_up_con.h"
#include "model/design/custom_text_form_field.h"
#include "test_limits.h"
#include "view/auth/custom_clip_path.h"

namespace {

const char* kSignUp = "/API/auth/signup.php";

// Opens the sign-up screen alone on the stack with a backend that accepts. Tests fill the form
// with fill(), press "signUp" and read each field's complaint through message().
class SignUpScreen : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    backend_.answerJson(kSignUp, QJsonObject{{"status", "success"}});
    navigator_->startWith("/NewSignUp");
  }

  void fill(const QString& email, const QString& password, const QString& repeat) {
    type("email", email);
    type("password", password);
    type("conpassword", repeat);
  }

  // The message under the field whose line edit has that name.
  QString message(const char* field) const {
    // Climbs from the line edit through its parents to the form field that encloses it, because
    // the error text belongs to that outer widget. The loop ends with null if there is none.
    QObject* at = child<QLineEdit>(field);
    while (at && !qobject_cast<CustomTextFormField*>(at)) {
      at = at->parent();
    }
    // The cast is sound because the loop stopped on a successful qobject_cast. "no field" makes a
    // wrong name fail as a readable mismatch, where an empty string would pass for "no message".
    return at ? static_cast<CustomTextFormField*>(at)->errorText() : QString("no field");
  }
};

// One form that must be refused. An empty message means that its field must show no complaint, so
// a case also proves that the other fields stay quiet.
struct FormCase {
  const char* name;
  QString email;
  QString password;
  QString repeat;
  const char* emailMessage;
  const char* passwordMessage;
  const char* repeatMessage;
};

void PrintTo(const FormCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusedForm : public SignUpScreen, public ::testing::WithParamInterface<FormCase> {};

// The three field messages and the general dialog appear together, and the form stops before any
// traffic.
TEST_P(RefusedForm, ShowsTheFieldMessagesAndTheWarningAndSendsNothing) {
  const FormCase& c = GetParam();
  fill(c.email, c.password, c.repeat);
  EXPECT_TRUE(press("signUp"));
  EXPECT_EQ(message("email"), c.emailMessage);
  EXPECT_EQ(message("password"), c.passwordMessage);
  EXPECT_EQ(message("conpassword"), c.repeatMessage);
  EXPECT_EQ(dialogTexts().toStdString(), "I think you forget some requirment");
  EXPECT_TRUE(backend_.requestsTo(kSignUp).isEmpty());
  // A sign-up carries a creation stamp, but a refused form must not even ask the time server.
  EXPECT_EQ(sntp_.requestsSeen(), 0);
}

// The cases sit just outside the limits of 6 and 15 characters. With 16 characters in both fields
// the password alone complains, so the repetition has no upper limit of its own. "Secre" is both
// too short and different from "Secret-1", and the length message wins; "Secret" and "Secreu" have
// valid lengths and so reach the comparison. "kestalon.d" fails for its one-letter ending.
INSTANTIATE_TEST_SUITE_P(
    SignUp,
    RefusedForm,
    ::testing::Values(FormCase{"fiveCharacters", "new@kestalon.demo", "12345", "12345", "",
                               "The value can't be less than 6", "The value can't be less than 6"},
                      FormCase{"sixteenCharacters", "new@kestalon.demo", QString(16, 'x'),
                               QString(16, 'x'), "", "The value can't be more than 15", ""},
                      FormCase{"shortRepetition", "new@kestalon.demo", "Secret-1", "Secre", "", "",
                               "The value can't be less than 6"},
                      FormCase{"differentRepetition", "new@kestalon.demo", "Secret", "Secreu", "",
                               "", "The password is not match"},
                      FormCase{"invalidAddress", "new@kestalon.d", "Secret-1", "Secret-1",
                               "E-mail not valid", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the length of the password.
class Accepted : public SignUpScreen, public ::testing::WithParamInterface<int> {};

TEST_P(Accepted, PasswordsOfSixAndFifteenCharactersAreSent) {
  // The text has 15 characters, so left(15) takes it whole and left(6) gives "Ab3-ef".
  const QString password = QString("Ab3-efghijklmno").left(GetParam());
  fill("new@kestalon.demo", password, password);
  EXPECT_TRUE(press("signUp"));
  ASSERT_EQ(backend_.requestsTo(kSignUp).size(), 1);
  // Index 2 is the password, after dbName and email.
  EXPECT_EQ(lastFields(kSignUp).at(2), qMakePair(QString("password"), password));
}

// The two ends of the allowed range; RefusedForm covers 5 and 16.
INSTANTIATE_TEST_SUITE_P(SignUp, Accepted, ::testing::Values(6, 15));

TEST_F(SignUpScreen, SuccessStoresOnlyTheAddressAndOpensTheCheckWithoutArguments) {
  fill("New.User@Kestalon.demo", "Secret-1", "Secret-1");
  EXPECT_TRUE(press("signUp"));
  // Comparing the whole key list shows that nothing besides the address was stored, the password
  // included.
  EXPECT_EQ(prefs().getKeys(), QStringList{"email"});
  // The capitals survive: the address is stored as typed.
  EXPECT_EQ(prefs().getString("email"), "New.User@Kestalon.demo");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/OTPView"});
  // The code screen gets no address handed over; its requests use the stored one, so the
  // preference must be written by the time it needs it.
  EXPECT_FALSE(Navigator::arguments().isValid());
  // The backend has mailed the first code: the screen asks for none.
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo("/API/auth/resend_code.php").isEmpty());
}

TEST_F(SignUpScreen, AnotherStatusSaysTheAddressExistsAndKeepsTheValues) {
  backend_.answerJson(kSignUp, QJsonObject{{"status", "fail"}});
  fill("rep@kestalon.demo", "Secret-1", "Secret-1");
  EXPECT_TRUE(press("signUp"));
  EXPECT_EQ(dialogTexts(),
            "Attention !! | The email exists. If you forget your password, return to the login "
            "page and click on 'Forgot password'.");
  EXPECT_EQ(child<QLineEdit>("email")->text(), "rep@kestalon.demo");
  EXPECT_EQ(child<QLineEdit>("conpassword")->text(), "Secret-1");
  // The address is stored on success alone; a refused one must not become the address that the
  // code screen uses.
  EXPECT_TRUE(prefs().getKeys().isEmpty());
  // Only the bottom route is compared, as the dialog is still open above the screen.
  EXPECT_EQ(navigator_->routeNames().first(), "/NewSignUp");
}

TEST_F(SignUpScreen, ATransportFailureShowsTheSnackbarWritesNothingAndStays) {
  // Without shorter limits the stalled answer would hold the test for the normal timeout.
  shortLimits();
  backend_.stall(kSignUp);
  fill("new@kestalon.demo", "Secret-1", "Secret-1");
  EXPECT_FALSE(press("signUp"));
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_TRUE(prefs().getKeys().isEmpty());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/NewSignUp"});
}

// Covers the failing and the succeeding path in one run, since either could print the form: the
// first press meets a 500, the second is accepted.
TEST_F(SignUpScreen, NoPasswordInAnyOutputNorInThePreferences) {
  const QString password = "Pw-Xq71z";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Queued for one request. The second press gets the success set in SetUp again.
  backend_.enqueue(kSignUp, {.status = 500, .body = {}});
  fill("new@kestalon.demo", password, password);
  press("signUp");
  // The button takes presses again once it has shown its failure.
  runUntil([&] { return child<BusyButton>("signUp")->state() == BusyButton::State::idle; });
  // The failure left the values in the form, so it is not filled a second time.
  press("signUp");
  // Ends the capture before the first assertion, whose own failure message would otherwise be
  // swallowed with the output.
  const std::string output =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  // Fatal, because the search proves little unless the second sign-up really went through.
  ASSERT_EQ(navigator_->routeNames(), QStringList{"/OTPView"});
  EXPECT_EQ(output.find(password.toStdString()), std::string::npos) << output;
  ASSERT_TRUE(prefs().flush());  // writes are coalesced
  QFile file(prefs().path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(password.toUtf8()));
}

TEST_F(SignUpScreen, TheEyeShowsAndHidesBothPasswords) {
  // Reads the echo mode afresh on each call, so the same expression can be compared before and
  // after a click.
  auto mode = [this](const char* field) { return child<QLineEdit>(field)->echoMode(); };
  EXPECT_EQ(mode("password"), QLineEdit::Password);
  // The eye of one field uncovers both, and the eye of the other covers both again: the two
  // buttons share one state.
  click("showConPass");
  EXPECT_EQ(mode("password"), QLineEdit::Normal);
  EXPECT_EQ(mode("conpassword"), QLineEdit::Normal);
  click("showPass");
  EXPECT_EQ(mode("conpassword"), QLineEdit::Password);
}

TEST_F(SignUpScreen, TheLinkReplacesAllRoutesWithSignIn) {
  click("toSignIn");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(SignUpScreen, BackAsksBeforeQuitting) {
  navigator_->platformBack();
  EXPECT_TRUE(dialogTexts().contains("Are you sure exit from Kestalon !!"));
  // The question lies on top while the sign-up screen stays underneath; nothing is left before the
  // answer.
  EXPECT_EQ(navigator_->routeNames().first(), "/NewSignUp");
}

// At a height of 400 the wave starts at y = 300 on the left, rises to 250 at a quarter of the
// width and sinks to 350 at three quarters. So (100, 270) is already outside while (300, 340) is
// inside, and (398, 310) is outside because the edge has come up again on the right.
TEST(CustomClipPath, TheLowerEdgeBulgesUpOnTheLeftAndDownOnTheRight) {
  const QPainterPath path = CustomClipPath().getClip(QSizeF(400, 400));
  // boundingRect() follows the curve itself, not its control points, so 350 is the lowest point
  // that the edge really reaches.
  EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 400, 400 * 0.875));
  EXPECT_TRUE(path.contains(QPointF(2, 295)));     // the left edge ends at 0.75 h
  EXPECT_FALSE(path.contains(QPointF(100, 270)));  // above it the wave rises to 0.625 h
  EXPECT_TRUE(path.contains(QPointF(300, 340)));   // the right half sinks to 0.875 h
  EXPECT_FALSE(path.contains(QPointF(398, 310)));
}

}  // namespace
