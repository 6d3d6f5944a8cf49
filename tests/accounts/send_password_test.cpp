// The password recovery screen against the fake backend.
#include <QLabel>
#include <QToolButton>

#include "accounts_fixture.h"
#include "control/auth/send_password_con.h"
#include "model/design/my_app_bar.h"
#include "test_limits.h"

namespace {

const char* kRecover = "/API/auth/returnpassword.php";

// Reaches the recovery screen through the sign-in link, so each test starts with two routes on the
// stack and can check what going back or replacing them leaves.
class Recovery : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    // The default answer; tests that need a refusal, a delay or a stall set their own for the same
    // path before pressing.
    backend_.answerJson(kRecover, QJsonObject{{"status", "success"}});
    navigator_->startWith("/SignIn");
    click("forgetPassword");
    runUntil([&] { return navigator_->currentRoute() == "/SendPasswordView"; });
  }

  // True when both the text and its sign-in button are shown. isVisibleTo() asks about visibility
  // relative to the screen, so the result doesn't depend on the window itself being shown.
  bool sentShown() const {
    auto* text = child<QLabel>("sentText");
    return text->isVisibleTo(screen<SendPasswordView>()) &&
           child("sentSignIn")->isVisibleTo(screen<SendPasswordView>());
  }
  // Needs the recovery controller to be registered, since the result of find() is used at once;
  // SetUp has opened its screen by then.
  bool sentFlag() const { return Services::instance().find<SendPasswordCon>()->sent; }
};

TEST_F(Recovery, OpensOnTopOfSignInUnderItsAppBar) {
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/SignIn", "/SendPasswordView"}));
  auto* bar = screen<SendPasswordView>()->findChild<MyAppBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->titleLabel()->text(), "Forget Password");
  EXPECT_TRUE(bar->isBack());
  EXPECT_TRUE(bar->actionWidgets().isEmpty());
  EXPECT_FALSE(sentShown());
  bar->leadingButton()->click();
  runUntil([&] { return navigator_->depth() == 1; });
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(Recovery, AnInvalidAddressShowsOnlyItsFieldMessage) {
  type("email", "rep@kestalon");
  // press() gives true here although nothing is sent. In these tests a refused form, a "fail"
  // status and a success all give true, and the timeout gives false.
  EXPECT_TRUE(press("sendPassword"));
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_TRUE(backend_.requestsTo(kRecover).isEmpty());
  bool shown = false;
  // The message is searched for by its text among all labels of the screen.
  for (QLabel* label : screen<SendPasswordView>()->findChildren<QLabel*>()) {
    shown = shown || label->text() == "E-mail not valid";
  }
  EXPECT_TRUE(shown);
}

TEST_F(Recovery, AnUnknownAddressShowsNotFound) {
  backend_.answerJson(kRecover, QJsonObject{{"status", "fail"}});
  type("email", "nobody@kestalon.demo");
  EXPECT_TRUE(press("sendPassword"));
  EXPECT_EQ(dialogTexts(), "Not found | These emails were not found in the Kestalon database.");
  EXPECT_FALSE(sentFlag());
  EXPECT_FALSE(sentShown());
}

TEST_F(Recovery, ASecondSuccessKeepsTheFourLinesAndSignInReplacesAll) {
  type("email", "rep@kestalon.demo");
  EXPECT_TRUE(press("sendPassword"));
  ASSERT_TRUE(sentShown());
  EXPECT_EQ(child<QLabel>("sentText")->text(),
            "The password will be sent to your email.\n"
            "It may take between one minute and one hour to arrive.\n"
            "If you haven't received the email within an hour, please try again.\n"
            "Thank you for your patience.");
  // A press counts again once the button is idle, so the second request has to wait for that.
  auto* busy = child<BusyButton>("sendPassword");
  ASSERT_TRUE(runUntil([&] { return busy->state() == BusyButton::State::idle; }))
      << "the button takes presses again";
  // The 100 ms delay leaves a stretch in which the second request has arrived but has no answer
  // yet; the check of the lines falls into it.
  backend_.answer(kRecover, {.body = R"({"status":"success"})", .delayMs = 100});
  // Pressed directly, because the test must get control back while the request is still running.
  busy->press();
  // Two, because the first press is still counted.
  runUntil([&] { return backend_.requestsTo(kRecover).size() == 2; });
  EXPECT_TRUE(sentShown()) << "the lines stay while the second request runs";
  runUntil([&] { return busy->state() != BusyButton::State::running; });
  EXPECT_TRUE(sentShown());
  click("sentSignIn");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(Recovery, ATransportFailureShowsTheSnackbarWithTheFlagClear) {
  // Shortened before the press, so that the stalled answer soon ends in a timeout.
  shortLimits();
  backend_.stall(kRecover);
  type("email", "rep@kestalon.demo");
  EXPECT_FALSE(press("sendPassword"));
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_FALSE(sentFlag());
  EXPECT_FALSE(sentShown());
  EXPECT_FALSE(navigator_->isDialogOnTop());
}

}  // namespace
