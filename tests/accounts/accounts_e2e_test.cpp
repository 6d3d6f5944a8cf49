// Sign-up, the e-mail check and password recovery as a new user would try
// them: the real bundle against the sandbox backend under a private X server,
// driven through the test-only driver; the codes and passwords come from the
// sandbox's outbox.
#include <gtest/gtest.h>

#include "e2e_session.h"

namespace {

const QString kSeededEmail = QStringLiteral("new@kestalon.demo");
const QString kSeededPassword = QStringLiteral("DemoNew-2026");

// The value of the line "<name>: value" of a mailed message.
QString mailed(const QString& message, const QString& name) {
  for (const QString& line : message.split('\n')) {
    if (line.startsWith(name + ": ")) {
      return line.mid(name.size() + 2);
    }
  }
  return {};
}

class AccountsE2e : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    app_ = startApp();
    ASSERT_GE(app_->waitFor("route /SignIn"), 0) << app_->err().toStdString();
  }

  // Waits for the route and the end of its transition.
  bool reach(const QString& route, qsizetype from) {
    const bool reached = app_->waitFor("route " + route, from) >= 0;
    return app_->settle() && reached;
  }

  // The screen as it is in the light and in the dark theme.
  void shoot(const QString& name) { grabBoth(*app_, name); }


  void signIn(const QString& email, const QString& password) {
    app_->send("type email " + email);
    app_->send("type password " + password);
    app_->send("click signIn");
  }

  // Waits until `count` messages have been mailed; the last one.
  QString message(int count) {
    runUntil([&] { return sandbox_.messages().size() >= count; });
    const QStringList all = sandbox_.messages();
    return all.size() >= count ? all.at(count - 1) : QString();
  }

  // Nothing the process printed and no file it wrote holds one of them.
  void expectNoneShown(const QStringList& passwords) {
    EXPECT_EQ(app_->quit(), 0);
    const QByteArray files = allFiles(home_.path());
    for (const QString& password : passwords) {
      EXPECT_FALSE(app_->output().contains(password)) << "a password was printed";
      EXPECT_FALSE(files.contains(password.toUtf8())) << "a password was stored";
    }
  }

  std::unique_ptr<App> app_;
};

TEST_F(AccountsE2e, ANewUserSignsUpVerifiesTheAddressAndIsOfferedTheUpdate) {
  const QString email = QStringLiteral("hana.new@kestalon.demo");
  const QString password = QStringLiteral("Hana#2026x");
  app_->send("open /NewSignUp");
  ASSERT_TRUE(reach("/NewSignUp", 0)) << app_->err().toStdString();
  shoot("signup");

  app_->send("type email " + email);
  app_->send("type password " + password);
  app_->send("type conpassword " + password);
  qsizetype at = app_->err().size();
  app_->send("click signUp");
  ASSERT_TRUE(reach("/OTPView", at)) << app_->err().toStdString();
  message(1);
  runFor(800);  // the code is in: the screen asks for no second one meanwhile
  const QStringList mails = sandbox_.messages();
  ASSERT_EQ(mails.size(), 1) << "the screen itself asks for no code";
  EXPECT_EQ(mailed(mails.first(), "To"), email);
  const QString code = mailed(mails.first(), "Code");
  ASSERT_EQ(code.size(), 5);
  shoot("otp_entry");

  app_->send("type otp " + QString(code == "00000" ? "11111" : "00000"));
  EXPECT_TRUE(app_->reads("otpError", "= Invalid OTP")) << app_->err().toStdString();
  EXPECT_TRUE(app_->reads("otp", "shown empty"));
  shoot("otp_invalid");

  app_->send("type otp " + code);
  EXPECT_TRUE(app_->reads("verifiedText", "= The email has been verified"))
      << app_->err().toStdString();
  EXPECT_TRUE(app_->reads("resend", "hidden"));
  shoot("otp_verified");

  at = app_->err().size();
  app_->send("click otpSignIn");
  ASSERT_TRUE(reach("/SignIn", at));
  signIn(email, password);
  ASSERT_TRUE(app_->dialogShows("You have another step to use the Kestalon system."));
  at = app_->err().size();
  app_->send("click dialogOk");
  EXPECT_GE(app_->waitFor("route /UpdateInfoView", at), 0) << app_->err().toStdString();
  expectNoneShown({password});
}

TEST_F(AccountsE2e, TheSeededUnverifiedAccountGetsOneNewCodeAndVerifies) {
  signIn(kSeededEmail, kSeededPassword);
  ASSERT_TRUE(app_->dialogShows("Your email address has not yet been verified."))
      << app_->err().toStdString();
  const qsizetype at = app_->err().size();
  app_->send("click dialogOk");
  ASSERT_TRUE(reach("/OTPView", at)) << app_->err().toStdString();
  const QString mail = message(1);
  runFor(800);  // the code is in: no second one follows
  EXPECT_EQ(sandbox_.messages().size(), 1) << "exactly one new code";
  EXPECT_EQ(mailed(mail, "To"), kSeededEmail);
  app_->send("type otp " + mailed(mail, "Code"));
  EXPECT_TRUE(app_->reads("verifiedText", "= The email has been verified"))
      << app_->err().toStdString();
  expectNoneShown({kSeededPassword});
}

TEST_F(AccountsE2e, RecoveryMailsAPasswordThatSignsIn) {
  qsizetype at = app_->err().size();
  app_->send("click forgetPassword");
  ASSERT_TRUE(reach("/SendPasswordView", at)) << app_->err().toStdString();
  shoot("recovery");

  app_->send("type email REP@KESTALON.DEMO");
  app_->send("click sendPassword");
  EXPECT_TRUE(app_->reads("sentText", "= The password will be sent to your email."))
      << app_->err().toStdString();
  EXPECT_TRUE(app_->reads("sentSignIn", "shown empty"));
  runFor(1500);  // for the picture only: the button is back from "Waiting..."
  shoot("recovery_sent");
  const QString mail = message(1);
  EXPECT_EQ(mailed(mail, "To"), "rep@kestalon.demo") << "the address is sent in lower case";
  const QString password = mailed(mail, "Password");
  ASSERT_GE(password.size(), 6);
  ASSERT_LE(password.size(), 15);

  at = app_->err().size();
  app_->send("click sentSignIn");
  ASSERT_TRUE(reach("/SignIn", at));
  at = app_->err().size();
  signIn("rep@kestalon.demo", password);
  EXPECT_GE(app_->waitFor("route /home", at), 0) << app_->err().toStdString();
  EXPECT_TRUE(topicsStored(home_.path()));
  expectNoneShown({password});
}

}  // namespace
