// What each account request carries, field by field and in order.
#include <QRegularExpression>

#include "accounts_fixture.h"
#include "control/auth/otp_con.h"

namespace {

// Names the user action that should send the request. run() turns each value into a screen to
// start on and the input to give there, and the case's path says where that request must arrive.
enum class Kind { signUp, resend, submit, recover };

struct BodyCase {
  // Becomes the last part of the test's name through the lambda at the end, so it must be unique
  // and made of characters GoogleTest accepts in names.
  const char* name;
  Kind kind;
  const char* path;
  QList<QPair<QString, QString>> fields;  // "<stamp>": a time stamp
  // Guards the percent-encoding, which the decoded fields can't show. A bare "+" in a form body
  // would be read as a space.
  QByteArray raw;                         // a piece of the encoded body
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// BodyCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BodyCase& c, std::ostream* out) {
  *out << c.name;
}

class RequestBodies : public AccountsTest, public ::testing::WithParamInterface<BodyCase> {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // The resend and submit cases type no address; the one they are expected to send comes from
    // this preference.
    prefs().setString("email", "A+b@Kestalon.demo");
    for (const char* path : {"/API/auth/signup.php", "/API/auth/resend_code.php",
                             "/API/auth/submit_otp.php", "/API/auth/returnpassword.php"}) {
      // The refusal keeps the sign-up from moving on to the next screen. What is tested is the
      // request, not the reaction to its answer.
      backend_.answerJson(path, QJsonObject{{"status", "fail"}});
    }
  }

  void run(Kind kind) {
    switch (kind) {
      case Kind::signUp:
        navigator_->startWith("/NewSignUp");
        type("email", "A+b@Kestalon.demo");
        // Once "&" is dropped this equals the repetition, "Secret+1", so the form's comparison of
        // the two passes. The "+" stays to exercise the encoding.
        type("password", "Se&cret+1");  // the fields drop "&"
        type("conpassword", "Secret+1");
        press("signUp");
        break;
      case Kind::resend:
        navigator_->startWith("/OTPView");
        click("resend");
        break;
      case Kind::submit:
        navigator_->startWith("/OTPView");
        typeCode(screen<OTPView>()->codeField(), "48213");
        break;
      case Kind::recover:
        navigator_->startWith("/SendPasswordView");
        type("email", "Rep@Kestalon.DEMO");
        press("sendPassword");
        break;
    }
    // Until the answer is in, so that no request outlives the test.
    runUntil([&] {
      // Looked up again on each poll, and may be null, since the sign-up and recovery cases don't
      // start on the code screen. Then the arrival of the request alone ends the wait.
      auto otp = Services::instance().find<OTPCon>();
      return !backend_.requestsTo(GetParam().path).isEmpty() &&
             !(otp && (otp->resending || otp->checking));
    });
  }
};

TEST_P(RequestBodies, CarryTheirFieldsInOrder) {
  run(GetParam().kind);
  const auto requests = backend_.requestsTo(GetParam().path);
  // Fatal, because first() below needs an element; a count of two would mean that one gesture sent
  // twice.
  ASSERT_EQ(requests.size(), 1);
  const auto fields = requests.first().formFields();
  // Fatal too: the loop indexes both lists with the same i.
  ASSERT_EQ(fields.size(), GetParam().fields.size());
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const auto& [name, value] = GetParam().fields.at(i);
    EXPECT_EQ(fields.at(i).first, name);
    if (value == "<stamp>") {
      // The stamp's value depends on the clock, so its shape is what gets checked. "2024-01-05
      // 09:07:03" matches, "2024-1-5 9:07:03" doesn't, as the anchors and digit counts allow no
      // short forms.
      EXPECT_TRUE(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)")
                      .match(fields.at(i).second)
                      .hasMatch())
          << fields.at(i).second.toStdString();
    } else {
      EXPECT_EQ(fields.at(i).second, value) << name.toStdString();
    }
  }
  EXPECT_TRUE(requests.first().body.contains(GetParam().raw))
      << requests.first().body.toStdString();
}

// The sign-up's raw piece stops at the "&" after the password, because the creation stamp behind
// it changes from run to run.
INSTANTIATE_TEST_SUITE_P(
    Accounts,
    RequestBodies,
    ::testing::Values(BodyCase{"signup",
                               Kind::signUp,
                               "/API/auth/signup.php",
                               {{"dbName", "users"},
                                {"email", "A+b@Kestalon.demo"},
                                {"password", "Secret+1"},
                                {"creation", "<stamp>"}},
                               "&email=A%2Bb%40Kestalon.demo&password=Secret%2B1&"},
                      BodyCase{"resendCode",
                               Kind::resend,
                               "/API/auth/resend_code.php",
                               {{"dbName", "users"}, {"email", "A+b@Kestalon.demo"}},
                               "dbName=users&email=A%2Bb%40Kestalon.demo"},
                      BodyCase{
                          "submitOtp",
                          Kind::submit,
                          "/API/auth/submit_otp.php",
                          {{"dbName", "users"}, {"email", "A+b@Kestalon.demo"}, {"otp", "48213"}},
                          "&otp=48213"},
                      BodyCase{"returnPassword",
                               Kind::recover,
                               "/API/auth/returnpassword.php",
                               {{"dbName", "users"}, {"email", "rep@kestalon.demo"}},
                               "dbName=users&email=rep%40kestalon.demo"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
