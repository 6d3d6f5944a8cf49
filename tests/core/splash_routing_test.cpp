/*
 * Drives the splash screen against a fake backend and checks where it routes, what it sends, which
 * dialogs it shows and what stays in the preferences. A test first sets up stored log-in data,
 * canned answers or time limits, then starts the page and runs the event loop until the page has
 * left. The start-up checks can outlast the page, so they are waited for separately. The patch
 * source and the theme are shared by the whole process and are put back afterwards.
 */
#include "gate.h"
#include "model/function/initialize_check.h"
#include "services/code_patch_updater.h"
#include "signin_fixture.h"
#include "state/session.h"
#include "widgets/circular_progress.h"

#include <algorithm>

#include <QJsonDocument>

#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "view/splash/splash_caption.h"

namespace {

const char* kProfile = "/API/users/profile.php";
const char* kEnter = "/API/auth/enter.php";

class SplashTest : public SignInTest {
 protected:
  // A check still running would post to, route and show dialogs in the next
  // test: each test ends only when its checks have.
  void TearDown() override {
    EXPECT_TRUE(runUntil([] { return InitializeCheck::alive() == 0; }))
        << "a splash check outlived its test";
    // Dropped after the checks have ended, since a running check may still be using the source;
    // without this the next test would inherit the fake patches.
    CodePatchUpdater::setInstance(nullptr);
    SignInTest::TearDown();
  }

  void signedIn() {
    prefs().setBool("logedIn", true);
    prefs().setString("id", "15");
    prefs().setStringList("topicList", {"allUsers", "user15"});
  }

  // Takes a JSON value rather than an int because the number 0 and the text "0" lead to different
  // outcomes.
  void answerProfile(const QJsonValue& approved, const char* status = "success") {
    QJsonObject row = userRow();
    row.insert("users_approved", approved);
    backend_.answerJson(kProfile, QJsonObject{{"status", status}, {"data", QJsonArray{row}}});
  }

  // Starts the splash and runs until it has left; false when it did not.
  bool runSplash() {
    navigator_->startWith("/SplashScreen");
    // The bottom route is compared because a dialog sits above it as a route with an empty name,
    // as in {"/SignIn", ""}.
    return runUntil([&] { return navigator_->routeNames().first() != "/SplashScreen"; });
  }

  // Lets queued work (a second replacement, late answers) happen.
  void settle(int ms = 300) { runFor(ms); }

  // Runs until the splash's checks have ended.
  bool checksEnd() {
    return runUntil([] { return InitializeCheck::alive() == 0; });
  }
};

TEST_F(SplashTest, SignedOutSendsNothingAndOpensSignIn) {
  prefs().setBool("isFirstLaunchApp", false);
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
  EXPECT_TRUE(backend_.requests().isEmpty());
  EXPECT_EQ(prefs().getBool("isFirstLaunchApp"), true);
}

TEST_F(SplashTest, ApprovedAccountReportsTheLogInAndOpensHome) {
  signedIn();
  answerProfile(1);
  backend_.answerJson(kEnter, QJsonObject{{"status", "success"}});
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_EQ(moves_, (QStringList{"/SplashScreen", "/home"}));
  const auto profile = backend_.requestsTo(kProfile);
  ASSERT_EQ(profile.size(), 1);
  EXPECT_EQ(profile.first().formFields(),
            (QList<QPair<QString, QString>>{{"dbName", "users"}, {"id", "15"}}));
  const auto enter = backend_.requestsTo(kEnter);
  ASSERT_EQ(enter.size(), 1);
  const auto fields = enter.first().formFields();
  ASSERT_EQ(fields.size(), 4);
  EXPECT_EQ(fields[0], (QPair<QString, QString>{"dbName", "users"}));
  EXPECT_EQ(fields[1].first, "date");
  EXPECT_EQ(fields[2], (QPair<QString, QString>{"version", "1.4.0"}));
  EXPECT_EQ(fields[3], (QPair<QString, QString>{"id", "15"}));
}

TEST_F(SplashTest, ApprovedAsTheNumberZeroSignsOut) {
  signedIn();
  answerProfile(0);
  const quint64 session = Session::current();
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_NE(Session::current(), session) << "the former user's late answers go nowhere";
  // The reason stays on top of the sign-in screen, past the splash's routing.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/SignIn", ""}));
  EXPECT_TRUE(dialogTexts().contains("Attention !!"));
  EXPECT_TRUE(dialogTexts().contains("The account has been inactive"));
  EXPECT_FALSE(prefs().containsKey("logedIn"));
  EXPECT_FALSE(prefs().containsKey("topicList"));
  EXPECT_EQ(*unsubscribed_, (QStringList{"allUsers", "user15"}));
  EXPECT_TRUE(backend_.requestsTo(kEnter).isEmpty());
}

TEST_F(SplashTest, ApprovedAsTheTextZeroKeepsTheUser) {
  signedIn();
  // Text does not count as the number 0, so the account passes as approved and the log-in data
  // stays.
  answerProfile("0");
  backend_.answerJson(kEnter, QJsonObject{{"status", "success"}});
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_EQ(prefs().getBool("logedIn"), true);
}

TEST_F(SplashTest, RemovedAccountSignsOut) {
  signedIn();
  backend_.answerJson(kProfile, QJsonObject{{"status", "fail"}});
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/SignIn", ""}));
  EXPECT_TRUE(dialogTexts().contains("Attention !!"));
  EXPECT_TRUE(dialogTexts().contains("The account has been removed from the database."));
  // Stronger than the inactive case, which looks for two missing keys: here no preference at all
  // may be left.
  EXPECT_TRUE(prefs().getKeys().isEmpty());
}

TEST_F(SplashTest, BackendDownShowsTheSnackbarAndGoesHome) {
  signedIn();
  DeploymentSettings::instance().setApiBase(QString("http://127.0.0.1:%1").arg(closedPort()));
  ASSERT_TRUE(runSplash());
  ASSERT_TRUE(checksEnd());
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_FALSE(snackMessage().isEmpty());
  EXPECT_TRUE(backend_.requestsTo(kEnter).isEmpty());
}

TEST_F(SplashTest, StalledCheckLosesTheRaceButStillSignsOutLater) {
  signedIn();
  // The splash gives up after 200 ms while the request may wait 5000 ms, so the check outlives the
  // page and can still act on its answer.
  TimeLimits::current().splashMs = 200;
  TimeLimits::current().requestReceiveMs = 5000;
  QJsonObject row = userRow();
  row.insert("users_approved", 0);
  Gate stalled;  // the answer comes once the splash has given up
  FakeBackend::Answer late;
  late.body = QJsonDocument(QJsonObject{{"status", "success"}, {"data", QJsonArray{row}}}).toJson();
  late.gate = &stalled;
  backend_.answer(kProfile, late);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(runSplash());
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Initialization timed out"),
            std::string::npos);
  // With the answer still held back, the user is on the home page and signed in; the gate opens
  // after this has been seen.
  settle(100);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/home"});
  EXPECT_EQ(prefs().getBool("logedIn"), true);
  emit stalled.opened();
  ASSERT_TRUE(runUntil([&] { return navigator_->routeNames().first() == "/SignIn"; }));
  EXPECT_FALSE(prefs().containsKey("logedIn"));
  EXPECT_TRUE(dialogTexts().contains("The account has been inactive"));
}

TEST_F(SplashTest, ChecksThatEndInTimeSayNothingOfATimeOut) {
  TimeLimits::current().splashMs = 1500;  // far beyond the checks, however busy the machine
  testing::internal::CaptureStdout();
  ASSERT_TRUE(runSplash());
  // The capture goes on through this wait: a timer left running after the checks ended would print
  // at 1500 ms, inside the 1600 ms.
  settle(1600);  // past the limit
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("Initialization timed out"),
            std::string::npos);
  EXPECT_EQ(navigator_->routeNames(), QStringList{"/SignIn"});
}

// A patch source that has a newer patch; its installation fails or succeeds.
class FakePatches : public CodePatchUpdater {
 public:
  explicit FakePatches(bool fails) : fails_(fails) {}
  QCoro::Task<UpdateStatus> checkForUpdate() override { co_return UpdateStatus::outdated; }
  QCoro::Task<> update() override {
    if (fails_) {
      throw UpdateFailure("signature check failed");
    }
    // Also makes the function a coroutine, so that the exception above is kept in the task and
    // reaches the code that awaits it instead of leaving the call.
    co_return;
  }
  void restart() override {}

 private:
  bool fails_;
};

TEST_F(SplashTest, FailedPatchShowsUpdateError) {
  CodePatchUpdater::setInstance(std::make_unique<FakePatches>(true));
  QStringList dialogs;
  bool circular = false;
  // Connected before the splash starts and read as each dialog opens, because the update dialog
  // may be closed again by the time runSplash returns.
  QObject::connect(navigator_, &Navigator::dialogShown, navigator_, [&](QWidget* content, int) {
    for (QLabel* label : content->findChildren<QLabel*>()) {
      dialogs << label->text();
    }
    // Once true it stays true, so a later dialog without an indicator does not undo the finding.
    circular = circular || content->findChild<CircularProgress*>() != nullptr;
  });
  ASSERT_TRUE(runSplash());
  EXPECT_TRUE(dialogs.contains("Updating..."));
  EXPECT_TRUE(circular) << "a circular progress indicator under the text";
  EXPECT_TRUE(runUntil([] { return OverlayHost::instance().hasSnackbar(); }));
}

}  // namespace

// The splash's caption is drawn without the font database: it must still be the bold 16-pixel
// black text on white, whatever the theme.
TEST_F(SplashTest, CaptionIsBoldBlackOnWhiteInBothThemes) {
  AppTheme::install();
  prefs().setBool("isFirstLaunchApp", false);
  host_.show();
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    navigator_->startWith("/SplashScreen");
    QWidget* splash = navigator_->topPage();
    ASSERT_NE(splash, nullptr);
    auto* caption = splash->findChild<SplashCaption*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Initializing Kestalon, please wait...");
    ASSERT_TRUE(caption->face().isValid()) << "the bundled bold face";
    EXPECT_EQ(caption->face().pixelSize(), 16);
    EXPECT_GE(caption->face().weight(), QFont::Bold);
    QCoreApplication::processEvents();
    const QImage shot = splash->grab().toImage();
    // A pixel near the corner lies clear of the caption and shows the page's background, which has
    // to stay white with the dark theme too.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::white)) << dark;
    const QImage text = caption->grab().toImage();
    // Starts at 255, the gray of white, and falls to the darkest pixel found. Smoothed glyph edges
    // are gray, so one pixel under 64 is enough to show black strokes.
    int darkest = 255;
    for (int y = 0; y < text.height(); ++y) {
      for (int x = 0; x < text.width(); ++x) {
        darkest = std::min(darkest, qGray(text.pixel(x, y)));
      }
    }
    EXPECT_LT(darkest, 64) << "the caption is drawn in black, " << dark;
    EXPECT_GT(caption->width(), 200) << "the whole line fits";
    // This round's checks must end here, or one of them could route away from the splash that the
    // next round starts.
    ASSERT_TRUE(checksEnd());
  }
  // The setting outlives the test, so later tests would otherwise run in the dark theme.
  Appearance::instance().setDark(false);
}
