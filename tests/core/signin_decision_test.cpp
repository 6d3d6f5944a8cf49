/*
 * Drives the sign-in screen as a user would and checks what the backend's answers lead to:
 * dialogs, snackbars, stored preferences and the route shown. A typical test programs the fake
 * backend, types into the fields, awaits the controller's signIn() and reads the results, some of
 * which arrive later and are waited for with runUntil(). The stored keys are the main evidence: a
 * refusal must leave none, and the verify and update paths store a single one before moving on.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "control/auth/sign_in_con.h"
#include "screen_actions.h"
#include "signin_fixture.h"
#include "test_limits.h"

namespace {

const char* kEndpoint = "/API/auth/new_sign_in.php";
const QString kPassword = QStringLiteral("Secret-123");

class SignInFlow : public SignInTest {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    navigator_->startWith("/SignIn");
    // Drops the moves recorded while the screen was opened, so the list holds just the test's own.
    moves_.clear();
  }

  // Relies on the sign-in screen being open: its controller is looked up in the registry and used
  // by the tests without a null check.
  std::shared_ptr<SignInCon> con() { return Services::instance().find<SignInCon>(); }

  void type(const char* field, const QString& text) {
    auto* edit = navigator_->topPage()->findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, text);
  }

  // Types valid credentials and runs the sign-in; true when it ended without error.
  bool signIn(const QJsonObject& answer) {
    backend_.answerJson(kEndpoint, answer);
    // Typed with capitals while userRow() holds the address in lower case, so a test can tell the
    // typed address from the one in the answer.
    type("email", "Rep@Kestalon.demo");
    type("password", kPassword);
    try {
      awaitTask(con()->signIn());
      return true;
    } catch (...) {
      return false;
    }
  }

  bool press(const QString& text) { return pressDialogButton(navigator_, text); }

  QStringList keys() const { return myService().prefs().getKeys(); }
};

struct Refusal {
  const char* name;
  QJsonObject answer;
  const char* message;
};

class Refusals : public SignInFlow, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, ShowOnlyTheirMessage) {
  // A refusal is a normal outcome: signIn() ends without throwing, unlike on a transport failure.
  EXPECT_TRUE(signIn(GetParam().answer));
  EXPECT_EQ(dialogTexts(), QString("Attention !! | ") + GetParam().message);
  EXPECT_TRUE(keys().isEmpty());
  EXPECT_EQ(navigator_->routeNames().first(), "/SignIn");
}

// The names become part of the test names, which may hold no spaces, hence "notApproved" for the
// status "not approved".
INSTANTIATE_TEST_SUITE_P(
    SignIn,
    Refusals,
    ::testing::Values(
        Refusal{"failure",
                {{"status", "failure"}, {"otp_approved", "No"}, {"info_updated", "No"}},
                "The email or password is either incorrect"},
        Refusal{"notApproved", {{"status", "not approved"}}, "This account is not activated."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInFlow, SendsDbNameEmailAndPasswordAsTyped) {
  signIn({{"status", "failure"}});
  const auto fields = backend_.requestsTo(kEndpoint).first().formFields();
  EXPECT_EQ(fields,
            (QList<QPair<QString, QString>>{
                {"dbName", "users"}, {"email", "Rep@Kestalon.demo"}, {"password", kPassword}}));
}

TEST_F(SignInFlow, UnverifiedAddressOffersOnlyTheVerification) {
  QJsonObject answer{{"status", "success"},
                     {"otp_approved", "No"},
                     {"info_updated", "No"},
                     {"data", QJsonArray{userRow()}}};
  EXPECT_TRUE(signIn(answer));
  EXPECT_TRUE(dialogTexts().contains("Your email address has not yet been verified."));
  EXPECT_TRUE(keys().isEmpty());
  ASSERT_TRUE(press("Verify"));
  // Nothing is stored until the button is pressed, and then just the address as the backend has
  // it: "rep@", not the typed "Rep@".
  EXPECT_EQ(keys(), QStringList{"email"});
  EXPECT_EQ(prefs().getString("email"), "rep@kestalon.demo");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/OTPView"});
  EXPECT_EQ(Navigator::arguments().toMap().value("fromSignIn"), QVariant(true));
}

TEST_F(SignInFlow, MissingInformationOffersTheUpdate) {
  // With otp_approved absent the answer is not treated as unverified; info_updated "No" is enough
  // to lead to the update dialog.
  QJsonObject answer{
      {"status", "success"}, {"info_updated", "No"}, {"data", QJsonArray{userRow()}}};
  EXPECT_TRUE(signIn(answer));
  EXPECT_TRUE(dialogTexts().contains("You have another step to use the Kestalon system."));
  ASSERT_TRUE(press("Update"));
  EXPECT_EQ(keys(), QStringList{"id"});
  EXPECT_EQ(prefs().getString("id"), "15");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/UpdateInfoView"});
}

TEST_F(SignInFlow, LaterKeepsTheScreenAndWhatWasTyped) {
  EXPECT_TRUE(signIn({{"status", "success"}, {"otp_approved", "No"}}));
  ASSERT_TRUE(press("Later"));
  // The dialog may still be open when press() returns, so its end is awaited before the routes are
  // read.
  runUntil([&] { return !navigator_->isDialogOnTop(); });
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
  EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("email")->text(), "Rep@Kestalon.demo");
  EXPECT_TRUE(keys().isEmpty());
}

TEST_F(SignInFlow, SuccessStoresTheUserAndOpensHome) {
  // An unknown status with a row still signs in, and the missing users_name ends up as an empty
  // username rather than an error.
  QJsonObject row = userRow();
  row.remove("users_name");
  // Captured until topicList is stored, so output from the steps that run after signIn() returns
  // is searched for the password too.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(signIn({{"status", "whatever"}, {"data", QJsonArray{row}}}));
  runUntil([&] { return prefs().containsKey("topicList"); });
  const std::string output =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(prefs().getStringList("allLocalValues"),
            (QStringList{"البصرة", "Medical Rep.", "", "rep@kestalon.demo", "DemoPharma", "0", "15",
                         "All"}));
  EXPECT_EQ(prefs().getString("id"), "15");
  EXPECT_EQ(prefs().getString("username"), "");
  EXPECT_EQ(prefs().getString("position"), "Medical Rep.");
  EXPECT_EQ(prefs().getString("zone"), "البصرة");
  EXPECT_EQ(prefs().getString("email"), "rep@kestalon.demo");
  EXPECT_EQ(prefs().getString("rule"), "0");
  EXPECT_EQ(prefs().getString("company"), "DemoPharma");
  EXPECT_EQ(prefs().getBool("logedIn"), true);
  EXPECT_TRUE(
      QDateTime::fromString(*prefs().getString("timeEnter"), "yyyy-MM-dd HH:mm:ss").isValid());
  EXPECT_EQ(subscribed_->first(), "allUsers");
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  // The password is in no output and no preference.
  EXPECT_EQ(output.find(kPassword.toStdString()), std::string::npos);
  QFile file(prefs().path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(kPassword.toUtf8()));
}

TEST_F(SignInFlow, AFailedPreferencesWriteIsShownWithItsReason) {
  const QString folder = home_.path() + "/conf";
  myService().attachPreferences(Preferences::open(folder + "/prefs.json"));
  // The store's folder becomes a file: no write can succeed, even as root.
  ASSERT_TRUE(QDir().mkpath(folder));
  // mkpath() has made the parent folders; rmdir() then frees the last name so that a plain file
  // can take it.
  ASSERT_TRUE(QDir().rmdir(folder));
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));

  EXPECT_TRUE(signIn({{"status", "success"}, {"data", QJsonArray{userRow()}}}));
  ASSERT_TRUE(runUntil([&] { return !snackMessage().isEmpty(); }));
  EXPECT_TRUE(
      snackMessage().startsWith("The settings could not be saved: Cannot create the folder"))
      << snackMessage().toStdString();
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"}) << "the sign-in itself goes on";
}

TEST_F(SignInFlow, YesAtTheQuitPromptWritesThePendingPreferences) {
  navigator_->platformBack();
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  prefs().setString("username", "pending");
  ASSERT_TRUE(press("Yes"));  // no event loop runs in between
  // Opens a second store on the same file. It sees just what has reached the disk, so the pending
  // value must have been written while "Yes" was being handled.
  EXPECT_EQ(Preferences::open(home_.path() + "/prefs.json")->getString("username"), "pending");
}

TEST_F(SignInFlow, SuccessWithoutARowIsToldAsUnexpectedBeforeAnyWrite) {
  EXPECT_TRUE(signIn({{"status", "success"}, {"data", QJsonArray{}}}));
  EXPECT_EQ(snackMessage(), "An unexpected error occurred. Please try again later.");
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_TRUE(keys().isEmpty());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(SignInFlow, TransportFailureShowsTheSnackbarAndNoDialog) {
  // Must come before the request, so that the stalled call runs out after a short wait.
  shortLimits();
  backend_.stall(kEndpoint);
  type("email", "rep@kestalon.demo");
  type("password", kPassword);
  EXPECT_THROW(awaitTask(con()->signIn()), std::exception);
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_FALSE(navigator_->isDialogOnTop());
  EXPECT_TRUE(keys().isEmpty());
}

TEST_F(SignInFlow, InvalidFormWarnsAndSendsNothing) {
  type("email", "rep@kestalon.d");
  type("password", "12345");
  awaitTask(con()->signIn());
  EXPECT_TRUE(dialogTexts().contains("I think you forget some requirement"));
  EXPECT_TRUE(backend_.requestsTo(kEndpoint).isEmpty());
  // The time server was asked once although the form is invalid: the time is fetched before the
  // form is checked.
  EXPECT_EQ(sntp_.requestsSeen(), 1);
}

TEST_F(SignInFlow, NoNetworkTimeEndsBeforeAnything) {
  sntp_.setSilent(true);
  TimeLimits::current().sntpWaitMs = 200;
  type("email", "rep@kestalon.demo");
  type("password", kPassword);
  EXPECT_THROW(awaitTask(con()->signIn()), std::exception);
  // Looks at requests to any address, not just the sign-in one: without network time nothing is
  // sent at all.
  EXPECT_TRUE(backend_.requests().isEmpty());
  EXPECT_FALSE(navigator_->isDialogOnTop());
  // signIn() has already thrown by now; the snackbar may follow through the event loop, so it gets
  // 20 ms.
  runFor(20);
  EXPECT_EQ(snackMessage(), "Timeout occurred. Please try again later.");
  EXPECT_EQ(navigator_->topPage()->findChild<QLineEdit*>("email")->text(), "rep@kestalon.demo");
  EXPECT_EQ(con()->password->text(), kPassword);
  EXPECT_TRUE(keys().isEmpty());
}

TEST_F(SignInFlow, BackAsksBeforeQuittingAndNoStays) {
  navigator_->platformBack();
  EXPECT_TRUE(dialogTexts().contains("Are you sure exit from Kestalon !!"));
  ASSERT_TRUE(press("No"));
  runUntil([&] { return !navigator_->isDialogOnTop(); });
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

TEST_F(SignInFlow, AmpersandCannotBeTyped) {
  // The character is dropped and typing goes on: "ab&cd" ends up as "abcd".
  type("password", "ab&cd");
  EXPECT_EQ(con()->password->text(), "abcd");
}

// The user finds themselves signed out when the settings file was damaged:
// the sign-in screen says why, once.
TEST_F(SignInTest, ADamagedSettingsFileIsToldOnceOnTheSignInScreen) {
  const QString path = QDir(home_.path()).filePath("damaged.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The JSON stops where a value should follow, so the file cannot be parsed.
  file.write(R"({"format":1,"values":{"logedIn":)");
  file.close();
  testing::internal::CaptureStdout();
  // Attached before the screen opens, which is why this test builds on SignInTest: SignInFlow
  // would have opened the screen in SetUp().
  myService().attachPreferences(Preferences::open(path));
  testing::internal::GetCapturedStdout();

  navigator_->startWith("/SignIn");
  ASSERT_TRUE(runUntil([] { return !snackMessage().isEmpty(); }));
  EXPECT_TRUE(snackMessage().startsWith("The saved settings could not be read"))
      << snackMessage().toStdString();
  EXPECT_TRUE(snackMessage().contains("damaged.json.damaged")) << "where it was kept";
  OverlayHost::instance().clear();

  // Leaving and returning brings up the sign-in screen anew, so a message repeated on opening
  // would show; the 100 ms give it time.
  navigator_->replaceAll("/home");
  navigator_->replaceAll("/SignIn");
  runFor(100);
  EXPECT_EQ(snackMessage(), "") << "told once";

  // A whole file tells nothing.
  myService().attachPreferences(Preferences::open(QDir(home_.path()).filePath("whole.json")));
  navigator_->replaceAll("/home");
  navigator_->replaceAll("/SignIn");
  runFor(100);
  EXPECT_EQ(snackMessage(), "");
}

}  // namespace
