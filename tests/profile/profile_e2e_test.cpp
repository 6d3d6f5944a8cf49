// The first-login form, the own profile and the colleague directory: the real
// bundle against the sandbox backend under a private X server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "e2e_session.h"
#include "wait.h"

namespace {

// Drives the real application as a user would: commands go to a running App, and the tests wait
// for the lines it logs. Each test starts the app through the fixture, signs in, then walks the
// screens and checks routes, dialogs, replies and pictures. A wait searches the log from a given
// position, so a route that was already shown needs a mark taken before the command that leads
// back to it. Preferences are read from the fixture's folders after the app has quit, and uploaded
// photos are compared by file name.
const QString kNewEmail = QStringLiteral("info@kestalon.demo");
const QString kNewPassword = QStringLiteral("DemoNew-2026");
const QString kRepEmail = QStringLiteral("rep@kestalon.demo");
const QString kRepPassword = QStringLiteral("DemoRep-2026");

class ProfileE2e : public BundleTest {
 protected:
  std::unique_ptr<App> start() { return startApp(); }

  // Signs in from a fresh start and waits for `route`.
  void signIn(App& app, const QString& email, const QString& password) {
    ASSERT_GE(app.waitFor("route /SignIn"), 0) << app.err().toStdString();
    EXPECT_TRUE(app.settle());
    app.send("type email " + email);
    app.send("type password " + password);
    // The helper returns right after this click, so the caller waits for the outcome: a dialog for
    // the new account, the home route for the others.
    app.send("click signIn");
  }

  // Waits for the route to show and its transition to end.
  void reach(App& app, const QString& route, qsizetype from = 0) {
    // With `from` left at 0, a line from an earlier visit satisfies the wait; a log size taken
    // before the command limits it to newer lines. A failed ASSERT leaves this helper but not the
    // calling test.
    ASSERT_GE(app.waitFor("route " + route, from), 0) << app.err().toStdString();
    EXPECT_TRUE(app.settle());
  }

  static int colleagues(App& app) {
    // A reply that is no number converts to 0, so polling callers simply ask again.
    return app.reply("count colleagues", "count colleagues ").toInt();
  }

  // A copy of a seed photo, under `name`, for the file picker.
  QString photo(const QString& name, int seed) {
    // The seed number is padded to two digits, so 9 copies photo_09.png. The copy takes the
    // extension of `name` without converting the picture: "new-look.jpg" still holds PNG data.
    const QString path = pictures_.filePath(name);
    QFile::copy(QStringLiteral(KESTALON_SOURCE_DIR "/tools/sandbox/seed_photos/photo_%1.png")
                    .arg(seed, 2, 10, QLatin1Char('0')),
                path);
    return path;
  }

  QStringList uploads() const {
    // Sorted by name, so two listings can be compared directly.
    return QDir(data_.path() + "/uploads").entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir pictures_;
};

TEST_F(ProfileE2e, TheFirstLoginFormLeadsBackToSignInAndTheAccountWaits) {
  auto app = start();
  signIn(*app, kNewEmail, kNewPassword);
  ASSERT_TRUE(app->dialogShows("You have another step to use the Kestalon system."))
      << app->err().toStdString();
  app->send("click dialogOk");
  reach(*app, "/UpdateInfoView");
  // The form as first built, then after a switch to dark and back: the same.
  grabBoth(*app, "first_login_form");
  EXPECT_TRUE(app->grab("first_login_form_after_theme_switch_light.png"));

  app->send("type username سارة جاسم التميمي");
  app->send("date birth 1991-6-15");
  // The log line and the settle keep the second date from being sent while the first is still
  // being carried out.
  ASSERT_GE(app->waitFor("dated birth"), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());
  app->send("date hiring 2018-2-1");
  ASSERT_GE(app->waitFor("dated hiring"), 0);
  EXPECT_TRUE(app->settle());
  app->send("formchoose zone العراق");
  app->send("formchoose zone البصرة");
  app->send("formchoose adress البصرة");
  ASSERT_GE(app->waitFor("chose in adress"), 0) << app->err().toStdString();
  app->send("type phone ٠٧٨١٢٣٤٥٦٧٨");
  app->send("type password 246810");
  app->send("type conpassword 246810");
  // The answer for the file picker is handed over before the click that asks for it.
  app->send("filepick " + photo("me.png", 9));
  app->send("click chooseImage");
  ASSERT_GE(app->waitFor("clicked chooseImage"), 0);
  // The phone was typed in Arabic-Indic digits, and the field already holds the Western ones
  // before the form is sent.
  EXPECT_EQ(app->reply("text phone", "text phone "), "= 07812345678");
  grabBoth(*app, "update_info");
  app->send("reveal update");
  ASSERT_GE(app->waitFor("revealed update"), 0);
  grabBoth(*app, "update_info_end");

  // The sign-in route was logged at the start too; without this mark the wait below would end at
  // once on that old line.
  const qsizetype before = app->err().size();
  app->send("click update");
  reach(*app, "/SignIn", before);
  EXPECT_TRUE(
      app->dialogShows("Your personal information in the Kestalon database has been "
                       "updated."))
      << app->err().toStdString();
  EXPECT_EQ(uploads().filter(QRegularExpression("^user8_")).size(), 1);

  // The dialog lies over the sign-in form, so it is closed and seen to go before anything is typed
  // there.
  app->send("back");
  EXPECT_TRUE(app->dialogGone("Your personal information in the Kestalon database"));
  app->send("type email " + kNewEmail);
  app->send("type password 246810");
  app->send("click signIn");
  EXPECT_TRUE(app->dialogShows("This account is not activated.")) << app->err().toStdString();
  EXPECT_EQ(app->quit(), 0);
  // Checked after the quit, so the search covers the whole run, in which this password was typed
  // three times.
  EXPECT_FALSE(app->output().contains("246810")) << "the password was printed";
}

TEST_F(ProfileE2e, TheRepresentativeEditsNamePhoneAndPhoto) {
  auto app = start();
  signIn(*app, kRepEmail, kRepPassword);
  reach(*app, "/home");
  app->send("open /profile");
  reach(*app, "/profile");
  EXPECT_TRUE(app->reads("userName", "= " + QString("رنا سامي حداد")));
  EXPECT_TRUE(app->reads("userPosition", "= " + QString("Medical Rep.")));
  EXPECT_TRUE(app->reads("userEmail", "= " + QString(kRepEmail)));
  runFor(800);  // for the picture only: the photo has come
  grabBoth(*app, "profile");

  app->send("formtap userPhoto");
  reach(*app, "/BlankForImageProfile");
  grabBoth(*app, "profile_photo_full");
  app->send("formtap fullScreenPhoto");
  reach(*app, "/profile");

  const QStringList photosBefore = uploads();
  app->send("click editProfile");
  reach(*app, "/profiledit");
  app->send("type username رنا حداد كريم");
  app->send("type phone 07809998887");
  app->send("filepick " + photo("new-look.jpg", 12));
  app->send("click chooseImage");
  ASSERT_GE(app->waitFor("clicked chooseImage"), 0);
  grabBoth(*app, "profile_edit");
  // Taken after the visits to home and profile above, so it serves both waits below: each needs a
  // line logged since the update.
  const qsizetype before = app->err().size();
  app->send("click update");
  reach(*app, "/home", before);
  EXPECT_TRUE(app->dialogShows("The information has been updated")) << app->err().toStdString();
  app->send("back");
  EXPECT_TRUE(app->dialogGone("The information has been updated"));
  app->send("open /profile");
  reach(*app, "/profile", before);
  EXPECT_TRUE(app->reads("userName", "= " + QString("رنا حداد كريم")));
  EXPECT_EQ(app->quit(), 0);

  // Read once the app has ended, when it can no longer write the file.
  EXPECT_EQ(valueText(storedPreferences(home_.path()), "username"), "رنا حداد كريم");
  const QStringList photosAfter = uploads();
  // The two checks work together: a photo added beside the old one would raise the count, and one
  // written over the old name would leave the listing equal.
  EXPECT_EQ(photosAfter.size(), photosBefore.size()) << "the old photo is replaced";
  EXPECT_NE(photosAfter, photosBefore);
}

TEST_F(ProfileE2e, FamilyListsNarrowsAndShowsAColleague) {
  auto app = start();
  signIn(*app, kRepEmail, kRepPassword);
  reach(*app, "/home");
  app->send("open /family");
  reach(*app, "/family");
  int all = 0;
  // The assignment inside the condition keeps the last count, so the check below reports it if the
  // list stays too short.
  askUntil([&] { return (all = colleagues(*app)) >= 40; });
  EXPECT_GE(all, 40);
  runFor(1500);  // for the picture only: the photos have come
  grabBoth(*app, "family");

  app->send("type search زينب");
  int some = 0;
  askUntil([&] {
    some = colleagues(*app);
    // Both bounds are needed: until the search takes effect the count still equals `all`, and an
    // empty list must not pass as a narrowed one.
    return some > 0 && some < all;
  });
  EXPECT_GT(some, 0);
  EXPECT_LT(some, all);
  const qsizetype before = app->err().size();
  app->send("formtap colleagues 0");
  reach(*app, "/info", before);
  // The route can show before the name does, so the question is repeated until the answer fits.
  EXPECT_TRUE(answerWhen([&] { return app->reply("read userName", "read userName "); },
                         [](const QString& name) { return name.startsWith("= زينب"); })
                  .startsWith("= زينب"));
  grabBoth(*app, "colleague");
  app->send("formtap userPhoto");
  reach(*app, "/blankforimage", before);
  grabBoth(*app, "colleague_photo_full");
  // The info route has been logged since `before`, so each way back needs a fresh mark.
  qsizetype mark = app->err().size();
  app->send("click photoBack");
  reach(*app, "/info", mark);
  mark = app->err().size();
  app->send("back");
  reach(*app, "/family", mark);
  EXPECT_EQ(colleagues(*app), some)
      << "the search text stays";
  EXPECT_EQ(app->quit(), 0);
}

TEST_F(ProfileE2e, ADemoAccountDeletesItselfAndARestartSignsIn) {
  {
    // The inner block destroys the first app before the second one starts.
    auto app = start();
    signIn(*app, "msl@kestalon.demo", "DemoMsl-2026");
    reach(*app, "/home");
    app->send("open /profile");
    reach(*app, "/profile");
    app->send("click deleteAccount");
    ASSERT_TRUE(app->dialogShows("This action will permanently delete your account."));
    const qsizetype before = app->err().size();
    app->send("click dialogCancel");  // the red "Yes"
    reach(*app, "/SignIn", before);
    EXPECT_TRUE(app->dialogShows("Your account has been successfully deleted."));
    EXPECT_EQ(app->quit(), 0);
  }
  EXPECT_EQ(valueText(storedPreferences(home_.path()), "logedIn"), "");
  auto again = start();
  ASSERT_GE(again->waitFor("route /SignIn"), 0) << again->err().toStdString();
  EXPECT_TRUE(again->settle());
  // The start has ended on the sign-in screen: nothing moves on to home.
  EXPECT_TRUE(again->staysSilent("route /home", 0, 500)) << again->err().toStdString();
  EXPECT_EQ(again->quit(), 0);
}

}  // namespace
