// The code check against the fake backend.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

#include "accounts_fixture.h"
#include "control/auth/otp_con.h"
#include "test_limits.h"

namespace {

const char* kResend = "/API/auth/resend_code.php";
const char* kSubmit = "/API/auth/submit_otp.php";
const QString kEmail = QStringLiteral("new@kestalon.demo");

// Opens the code screen with a stored address. Unless a test sets other answers, a resend succeeds
// and a submitted code is rejected.
class OtpScreen : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    prefs().setString("email", kEmail);
    backend_.answerJson(kResend, QJsonObject{{"status", "success"}});
    backend_.answerJson(kSubmit, QJsonObject{{"status", "fail"}});
  }

  void open(const QVariant& arguments = {}) {
    navigator_->startWith("/OTPView", arguments);
    // Looked up after the navigation, and shared so that a test can still read its flags while the
    // screen changes.
    con_ = Services::instance().find<OTPCon>();
  }

  OneTimeCodeField* code() const { return screen<OTPView>()->codeField(); }
  QLabel* error() const { return child<QLabel>("otpError"); }
  // Asks for visibility relative to the screen, so the result reflects what the screen hides and
  // not whether the window itself is shown.
  bool shows(const char* name) const {
    QWidget* widget = child(name);
    return widget && widget->isVisibleTo(screen<OTPView>());
  }

  // Types a whole code and waits until its check has ended.
  void check(const QString& digits) {
    // Earlier requests stay recorded, so the wait needs a count above this one. Waiting for the
    // checking flag alone could end before the check has begun.
    const auto before = backend_.requestsTo(kSubmit).size();
    typeCode(code(), digits);
    runUntil([&] { return backend_.requestsTo(kSubmit).size() > before && !con_->checking; });
  }

  std::shared_ptr<OTPCon> con_;
};

TEST_F(OtpScreen, WithoutArgumentsNoRequestIsSent) {
  open();
  runFor(200);
  EXPECT_TRUE(backend_.requests().isEmpty());
  EXPECT_TRUE(child<QLabel>("otpInfo")->text().endsWith(" new@kestalon.demo."));
}

TEST_F(OtpScreen, FromSignInExactlyOneResendIsSent) {
  open(QVariantMap{{"fromSignIn", true}});
  runUntil([&] { return !backend_.requestsTo(kResend).isEmpty() && !con_->resending; });
  // Leaves time for an unwanted second request to arrive before the count is checked.
  runFor(100);
  EXPECT_EQ(backend_.requestsTo(kResend).size(), 1);
}

TEST_F(OtpScreen, TwoQuickResendPressesSendTwoRequests) {
  // The delay keeps the first request running while the second press is made.
  backend_.answer(kResend, {.body = R"({"status":"success"})", .delayMs = 150});
  open();
  // Created after the screen is open, so that only redraws caused by the presses are counted: two
  // resends with two redraws each make 4.
  QSignalSpy redraws(con_.get(), &Controller::updated);
  click("resend");
  EXPECT_TRUE(con_->resending);
  click("resend");  // still pressable while the first request runs
  // Each resend redraws as it starts and as it ends.
  runUntil([&] { return redraws.size() == 4; });
  EXPECT_EQ(backend_.requestsTo(kResend).size(), 2);
  EXPECT_EQ(child<QPushButton>("resend")->text(), "Resend");
}

TEST_F(OtpScreen, AResendTransportFailureShowsTheSnackbarAndClearsTheFlag) {
  // Shortened limits let the stalled request time out within the test.
  shortLimits();
  backend_.stall(kResend);
  open();
  click("resend");
  EXPECT_TRUE(child<QPushButton>("resend")->text().isEmpty());  // the small indicator instead
  runUntil([&] { return !con_->resending; });
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_EQ(child<QPushButton>("resend")->text(), "Resend");
}

TEST_F(OtpScreen, AWrongCodeShowsInvalidOtpUnderEmptyBoxesUntilTheNextCheckEnds) {
  // The delayed answer leaves time to see the indicator in place of the boxes.
  backend_.answer(kSubmit, {.body = R"({"status":"fail"})", .delayMs = 100});
  open();
  typeCode(code(), "12345");
  EXPECT_TRUE(shows("otpChecking"));  // the boxes give way to the indicator
  EXPECT_FALSE(shows("otp"));
  runUntil([&] { return !con_->checking; });
  EXPECT_TRUE(shows("otp"));
  EXPECT_EQ(code()->code(), "");
  EXPECT_EQ(error()->text(), "Invalid OTP");
  EXPECT_TRUE(shows("otpError"));

  // Four digits start no check, so the old message must still stand. The answer is then changed to
  // success, and the digit 1 completes 54321 and starts the check that removes the message.
  typeCode(code(), "5432");  // a new code clears nothing by itself
  EXPECT_EQ(error()->text(), "Invalid OTP");
  backend_.answerJson(kSubmit, QJsonObject{{"status", "success"}});
  check("1");
  EXPECT_TRUE(con_->verified);
  EXPECT_FALSE(shows("otpError"));
}

TEST_F(OtpScreen, ACheckTransportFailureShowsTheSnackbarAndEmptyBoxesWithoutAMessage) {
  shortLimits();
  backend_.stall(kSubmit);
  open();
  check("12345");
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_TRUE(shows("otp"));
  EXPECT_EQ(code()->code(), "");
  // A timeout says nothing about the code itself, so only the snackbar reports it and "Invalid
  // OTP" stays away.
  EXPECT_FALSE(shows("otpError"));
}

TEST_F(OtpScreen, SuccessHidesTheResendRowAndSignInLeadsBack) {
  backend_.answerJson(kSubmit, QJsonObject{{"status", "success"}});
  open();
  check("48213");
  EXPECT_TRUE(shows("verifiedText"));
  EXPECT_EQ(child<QLabel>("verifiedText")->text(), "The email has been verified");
  EXPECT_FALSE(shows("otp"));
  EXPECT_FALSE(shows("resend"));
  // The address stored in SetUp must be the only key: a successful check adds no sign-in data.
  EXPECT_TRUE(prefs().getKeys() == QStringList{"email"}) << "the check signs nobody in";
  click("otpSignIn");
  // The sign-in route must be the only one left, with no code screen beneath it.
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(OtpScreen, APastedCodeStartsOneCheck) {
  open();
  // The first character is the Arabic-Indic 4, so the request must carry 48213 in ASCII.
  QApplication::clipboard()->setText("٤8213");
  QTest::keyClick(code()->focusProxy(), Qt::Key_V, Qt::ControlModifier);
  runUntil([&] { return !backend_.requestsTo(kSubmit).isEmpty() && !con_->checking; });
  // Gives a second check time to show up, since the paste must cause exactly one request.
  runFor(100);
  ASSERT_EQ(backend_.requestsTo(kSubmit).size(), 1);
  EXPECT_EQ(lastFields(kSubmit).last(), qMakePair(QString("otp"), QString("48213")));
}

}  // namespace
