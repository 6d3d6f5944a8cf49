// The real bundle against the sandbox backend, under a private X server,
// driven through the test-only driver library (KESTALON_E2E_DRIVER).
#include <gtest/gtest.h>

#include <QDateTime>

#include "e2e_session.h"
#include "fake_sntp.h"

namespace {

const QString kRepEmail = QStringLiteral("rep@kestalon.demo");
const QString kRepPassword = QStringLiteral("DemoRep-2026");

class SignInE2e : public BundleTest {};

TEST_F(SignInE2e, FreshStartSignsInAndARestartGoesHome) {
  {
    App app(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
    const qsizetype splash = app.waitFor("route /SplashScreen");
    ASSERT_GE(splash, 0) << app.err().toStdString();
    ASSERT_GE(app.waitFor("route /SignIn", splash), 0) << app.err().toStdString();
    EXPECT_TRUE(app.settle());
    EXPECT_TRUE(app.grab("signin_light.png"));
    setTheme(app, "dark");
    EXPECT_TRUE(app.grab("signin_dark.png"));
    app.send("theme light");
    app.waitFor("theme light");

    app.send("type email " + kRepEmail);
    app.send("type password Wrong-Pass-1");
    app.send("click signIn");
    EXPECT_TRUE(app.dialogShows("The email or password is either incorrect"))
        << app.err().toStdString();
    EXPECT_TRUE(app.settle());
    runFor(700);  // for the picture only: the dialog's header has drawn itself in
    EXPECT_TRUE(app.grab("signin_wrong_password.png"));
    app.send("back");
    app.waitFor("back");
    // The button shows its outcome for a second and ignores presses: the click waits for it.

    const qsizetype before = app.err().size();
    app.send("type password " + kRepPassword);
    app.send("click signIn");
    ASSERT_GE(app.waitFor("route /home", before), 0) << app.err().toStdString();
    // What sign-in and the home shell store comes a while after home shows.
    EXPECT_TRUE(runUntil([&] {
      const QJsonObject stored = storedPreferences(home_.path());
      return stored.contains("topicList") && valueText(stored, "isFirstLaunchApp") == "false" &&
             valueText(stored, "savedAllLocal") == "true";
    }));
    EXPECT_EQ(app.quit(), 0);
    EXPECT_FALSE(app.output().contains(kRepPassword)) << "the password was printed";
  }

  const QJsonObject prefs = storedPreferences(home_.path());
  EXPECT_EQ(valueText(prefs, "logedIn"), "true");
  // The home shell has fetched the announcements since.
  EXPECT_EQ(valueText(prefs, "isFirstLaunchApp"), "false");
  EXPECT_EQ(valueText(prefs, "id"), "1");
  EXPECT_EQ(valueText(prefs, "username"), "رنا سامي حداد");
  EXPECT_EQ(valueText(prefs, "position"), "Medical Rep.");
  EXPECT_EQ(valueText(prefs, "zone"), "البصرة");
  EXPECT_EQ(valueText(prefs, "email"), kRepEmail);
  EXPECT_EQ(valueText(prefs, "rule"), "0");
  EXPECT_EQ(valueText(prefs, "company"), "DemoPharma");
  // Sign-in's own list, then what the home shell collected from every key.
  const QString local = valueText(prefs, "allLocalValues");
  EXPECT_TRUE(
      local.startsWith("البصرة|Medical Rep.|رنا سامي حداد|rep@kestalon.demo|DemoPharma|0|1|All|"))
      << local.toStdString();
  EXPECT_TRUE(local.endsWith("|All")) << local.toStdString();
  EXPECT_EQ(valueText(prefs, "savedAllLocal"), "true");
  EXPECT_TRUE(
      QDateTime::fromString(valueText(prefs, "timeEnter"), "yyyy-MM-dd HH:mm:ss").isValid());
  EXPECT_FALSE(allFiles(home_.path()).contains(kRepPassword.toUtf8()));

  App again(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
  ASSERT_GE(again.waitFor("route /home"), 0) << again.err().toStdString();
  EXPECT_TRUE(again.settle());
  // The start has ended on home: nothing moves on to the sign-in screen.
  EXPECT_TRUE(again.staysSilent("route /SignIn", 0, 500)) << again.err().toStdString();
  EXPECT_EQ(again.quit(), 0);
}

TEST_F(SignInE2e, SplashScreenInBothThemes) {
  // A signed-in start whose time server never answers keeps the splash up
  // for the time server's wait.
  QDir().mkpath(home_.path() + "/.local/share");
  FakeSntp silent;
  silent.setSilent(true);
  {
    App first(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
    ASSERT_GE(first.waitFor("route /SignIn"), 0) << first.err().toStdString();
    first.send("type email " + kRepEmail);
    first.send("type password " + kRepPassword);
    first.send("click signIn");
    ASSERT_GE(first.waitFor("route /home"), 0) << first.err().toStdString();
    EXPECT_EQ(first.quit(), 0);
  }
  for (const char* theme : {"light", "dark"}) {
    App app(xvfb_, home_.path(), sandbox_.api(), silent.address());
    ASSERT_GE(app.waitFor("route /SplashScreen"), 0) << app.err().toStdString();
    app.send(QString("theme ") + theme);
    app.waitFor(QString("theme ") + theme);
    EXPECT_TRUE(app.settle());
    EXPECT_TRUE(app.grab(QString("splash_") + theme + ".png"));
    // A picture goes nowhere but into the test's own folder.
    for (const char* outside : {"../outside.png", "/tmp/outside.png", "outside.txt"}) {
      const qsizetype from = app.err().size();
      app.send(QString("grab ") + outside);
      EXPECT_GE(app.waitFor(QString("grab failed ") + outside, from), 0) << outside;
    }
    EXPECT_FALSE(app.err().contains("route /home")) << "the splash left too early";
    EXPECT_EQ(app.quit(), 0) << theme;
  }
}

}  // namespace
