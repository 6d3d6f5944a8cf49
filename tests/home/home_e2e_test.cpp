// The home screen of the real bundle against the sandbox backend, under a
// private X server: every demo role's tiles and announcements, the refresh,
// the Settings tab's rows and sign-out. Screenshots go to build/screenshots/.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "e2e_session.h"

namespace {

// One demo sign-in. signIn types the email and password, while role names the screenshots, labels
// failures and picks the cases whose whole tile list is compared.
struct Account {
  const char* role;  // the screenshots' name
  const char* email;
  const char* password;
};

const Account kRep{"rep", "rep@kestalon.demo", "DemoRep-2026"};
const Account kMsl{"msl", "msl@kestalon.demo", "DemoMsl-2026"};
const Account kLeader{"leader", "leader@kestalon.demo", "DemoLead-2026"};
const Account kHr{"hr", "hr@kestalon.demo", "DemoHr-2026"};
const Account kManager{"manager", "manager@kestalon.demo", "DemoMgr-2026"};
const Account kTalvor{"talvor", "talvor@kestalon.demo", "DemoTalvor-2026"};

// The seeded announcements by their texts.
const QString kQuarterly = "News: Quarterly results meeting on Sunday at 10:00 in the main hall.";
const QString kBasra = "Attention: Basra team: send last week's visit reports by Thursday.";
const QString kSamples =
    "Offer: New samples of Cardiolol 50 mg for every representative this month.";
const QString kTeamPlan = "Task: Prepare the team plan for next month and share it by Friday.";
const QString kWinter = "Campaign: The winter vitamin campaign starts next week in every zone.";
const QString kMslTable = "Task: MSL round table on Tuesday: bring the assessment sheets.";
const QString kKarkh = "Attention: Karkh office: the car park is closed on Monday.";
const QString kTalvorNews = "News: Invoices of the new drug stores are now checked within a day.";

const QStringList kRepTiles{
    "Services/Database=/DatabaseDetailsView (push)",
    "Services/Survey=/SurveyRegionAdminView (replace all)",
    "Services/Plan=/PlanStartView2 (replace all)",
    "Services/Needs Request=/NeedsRequsetView (replace all)",
    "Services/Vacation=/vacationview (replace all)",
    "Services/Feedback=/FeedbackStart (replace all)",
    "Dashboard/Analysis=/AnalysisDetailsView (push)",
    "Dashboard/Gallery=/gallerybycategories (replace all)",
    "Dashboard/ToDo=/TaskAndNotesView (push)",
    "Dashboard/Product=/items (replace all)",
    "Dashboard/Family=/family (replace all)",
};

// Sends `command` and gives the rest of the driver's next line that starts
// with `reply` ("" when none comes).
QString ask(DrivenBundle& app, const QString& command, const QString& reply) {
  // The position is taken before sending, so a matching line left by an earlier command cannot be
  // read as the answer to this one.
  const qsizetype from = app.err().size();
  app.send(command);
  if (app.waitFor(reply, from) < 0) {
    return QString();
  }
  // waitFor takes the reply without the driver's "e2e: " prefix, but the text search needs it. For
  // the reply "chose ", the line "e2e: chose 07:00" gives "07:00".
  const QString marker = "e2e: " + reply;
  return app.err()
      .mid(app.err().indexOf(marker, from) + marker.size())
      .section('\n', 0, 0)
      .trimmed();
}

// The tests talk to the running bundle in text: commands go in through send, and results are read
// back from err(). The helpers here wrap the waits that make such reads dependable, and reach into
// the sandbox's database for what the screens can't show or change.
class HomeE2e : public BundleTest {
 protected:
  // The home path decides what a run remembers. A second start on the same path finds the
  // preferences of the first, while a fresh directory begins at the sign-in screen.
  std::unique_ptr<DrivenBundle> start(const QString& home) {
    return std::make_unique<DrivenBundle>(xvfb_, home, sandbox_.api(), sandbox_.sntp());
  }

  // Signs in from a fresh start and waits for the home screen's announcements.
  static void signIn(DrivenBundle& app, const Account& account) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test's later steps
    // still run and may report failures of their own.
    ASSERT_GE(app.waitFor("route /SignIn"), 0) << app.err().toStdString();
    app.send(QString("type email ") + account.email);
    app.send(QString("type password ") + account.password);
    // Taken just before the click, so that a "/home" logged earlier in the same run doesn't count.
    // The inbox test relies on this when it signs in a second account without a restart.
    const qsizetype before = app.err().size();
    app.send("click signIn");
    ASSERT_GE(app.waitFor("route /home", before), 0) << app.err().toStdString();
    settle(app);
  }

  // Waits until the carousel shows fetched announcements and the route has moved in.
  static void settle(DrivenBundle& app) {
    // An empty answer means either no reply or no cards yet, and both are asked again. The cards
    // come first and the route's movement second, since a screen can stop moving before its
    // announcements arrive.
    EXPECT_TRUE(askUntil([&] { return !ask(app, "cards", "cards ").isEmpty(); }))
        << app.err().toStdString();
    EXPECT_TRUE(app.settle());
  }

  // The list keeps the driver's order. An empty or missing reply gives a list holding one empty
  // string, not an empty list.
  static QStringList tiles(DrivenBundle& app) { return ask(app, "tiles", "tiles ").split(" | "); }

  // The inbox's card titles once its fetch has ended ("none" for the empty inbox).
  static QString inboxCards(DrivenBundle& app) {
    EXPECT_TRUE(inboxFetched(app));
    QString shown;
    // Polls past both a missing reply and "loading". The result of askUntil is not checked: on a
    // timeout the last reply is returned, and the caller's comparison then shows it.
    askUntil([&] {
      shown = ask(app, "inboxcards", "inboxcards ");
      return !shown.isEmpty() && shown != QLatin1String("loading");
    });
    return shown;
  }
  static QStringList cards(DrivenBundle& app) { return ask(app, "cards", "cards ").split(" | "); }

  // Runs one statement on the sandbox's database, as an operator would.
  bool sandboxSql(const QString& sql) {
    // The statement runs over its own connection to the sandbox's file, while the backend is
    // running. A failed open skips the statement through the short-circuit below.
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open((data_.path() + "/sandbox.sqlite").toUtf8().constData(), &db) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed on failure too, because sqlite3_open usually hands out a handle even when it fails;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return ok;
  }

  // Gives the first column of the first row. A failed open, a bad statement, no row and an SQL
  // NULL all give an empty string, so callers should expect non-empty text.
  QString sandboxText(const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    QString text;
    if (sqlite3_open((data_.path() + "/sandbox.sqlite").toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // Copied into the QString here, because SQLite's pointer is no longer valid once the
      // statement is finalized.
      text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
  }
};

TEST_F(HomeE2e, EveryRoleSeesItsTilesAndAnnouncements) {
  // What one role should see. The cards are compared whole and in order; the tiles are compared
  // that way for the representative and kTalvor, and for the others just checked for presence or
  // absence.
  struct Expectation {
    Account account;
    QStringList tilesIncluded;
    QStringList tilesLeftOut;
    bool manage;
    QStringList cards;
  };
  // Tiles of the same title can lead to different routes by role. Services/Database opens
  // /DatabaseDetailsView for the representative, /DatabaseByNameView for the leader and
  // /DatabaseByZoneView for HR and the manager, so the entries carry the route as well as the
  // title.
  const QList<Expectation> roles{
      {kRep, kRepTiles, {}, false, {kQuarterly, kBasra, kSamples, kWinter}},
      {kMsl,
       {"Services/MSL Dashboard=/MSLDashboard (replace all)"},
       {"Dashboard/MSL Dashboard=/MSLDashboard (push)",
        "Dashboard/Users Management=/DashbordView (replace all)"},
       true,
       {kQuarterly, kWinter, kMslTable}},
      {kLeader,
       {"Dashboard/MSL Dashboard=/MSLDashboard (push)",
        "Dashboard/Users Management=/MiniDashbordView (replace all)",
        "Services/Database=/DatabaseByNameView (push)",
        "Dashboard/Analysis=/AnalysisByName (push)"},
       {"Services/MSL Dashboard=/MSLDashboard (replace all)"},
       false,
       {kQuarterly, kBasra, kTeamPlan, kWinter}},
      {kHr,
       {"Services/Database=/DatabaseByZoneView (push)", "Services/Survey=/survey (replace all)",
        "Dashboard/Analysis=/AnalysisByZoneView (push)",
        "Dashboard/Users Management=/DashbordView (replace all)"},
       {},
       true,
       {kQuarterly, kBasra, kTeamPlan, kWinter, kKarkh}},
      {kManager,
       {"Services/Database=/DatabaseByZoneView (push)", "Services/Survey=/survey (replace all)",
        "Dashboard/Analysis=/AnalysisByZoneView (push)",
        "Dashboard/Users Management=/DashbordView (replace all)"},
       {},
       true,
       {kQuarterly, kSamples, kWinter, kKarkh}},
      {kTalvor,
       QStringList(kRepTiles).mid(0, 9) +
           QStringList{"Dashboard/Drug Store=/DrugStoreHome (replace all)"} +
           QStringList(kRepTiles).mid(9),
       {},
       false,
       {kTalvorNews}},
  };
  for (const Expectation& role : roles) {
    SCOPED_TRACE(role.account.role);
    // A new directory for each role keeps one account's stored sign-in out of the next run. It is
    // declared before the app so that it is removed after the app object is gone.
    QTemporaryDir home;
    auto app = start(home.path());
    signIn(*app, role.account);
    const QStringList shown = tiles(*app);
    // QLatin1String makes this compare the text of the role; two plain const char pointers would
    // compare addresses.
    if (role.account.role == QLatin1String("rep") || role.account.role == QLatin1String("talvor")) {
      EXPECT_EQ(shown, role.tilesIncluded);
    }
    for (const QString& tile : role.tilesIncluded) {
      EXPECT_TRUE(shown.contains(tile))
          << tile.toStdString() << " in " << shown.join(" | ").toStdString();
    }
    for (const QString& tile : role.tilesLeftOut) {
      EXPECT_FALSE(shown.contains(tile)) << tile.toStdString();
    }
    // Both sides are booleans: the tile must be missing for every role but kTalvor, and present
    // for that one. For the representative the filter finds nothing, giving true on both sides.
    EXPECT_EQ(shown.filter("Drug Store").isEmpty(), role.account.role != QLatin1String("talvor"));
    EXPECT_EQ(ask(*app, "visible manageAnnouncements", "visible manageAnnouncements "),
              role.manage ? "yes" : "no");
    EXPECT_EQ(cards(*app), role.cards);
    grabBoth(*app, QString("home_") + role.account.role);
    EXPECT_EQ(app->quit(), 0);
  }
}

// Opens three tiles in turn and goes back from each, then takes a second picture of home to set
// beside the first.
TEST_F(HomeE2e, TilesLeadToTheirScreensAndBackReturnsHome) {
  QTemporaryDir home;
  auto app = start(home.path());
  signIn(*app, kRep);
  struct Step {
    const char* tile;
    const char* route;
  };
  grabBoth(*app, "home_first");
  // Both kinds of tile are covered. Database pushes its screen over home, while Gallery and Family
  // replace the whole stack, so there "pback" has to reach home without a home route left
  // underneath.
  for (const Step& step : {Step{"tile:Dashboard:Gallery", "/gallerybycategories"},
                           Step{"tile:Services:Database", "/DatabaseDetailsView"},
                           Step{"tile:Dashboard:Family", "/family"}}) {
    qsizetype from = app->err().size();
    app->send(QString("click ") + step.tile);
    ASSERT_GE(app->waitFor(QString("route ") + step.route, from), 0) << app->err().toStdString();
    if (QString(step.route) == "/family") {
      runFor(1500);  // for the picture only: the photos have come
      grabBoth(*app, "colleague_directory");
    }
    // The position moves forward again, because the sign-in has already logged a "route /home"
    // that would satisfy the wait at once.
    from = app->err().size();
    app->send("pback");
    ASSERT_GE(app->waitFor("route /home", from), 0) << step.route;
    settle(*app);
  }
  // Home looks as when first built: the same headings, tiles and cards.
  grabBoth(*app, "home_after_return");
  EXPECT_EQ(app->quit(), 0);
}

// Three runs share one home directory. The first makes the settings, the second finds them again,
// sends a contact message and signs out, and the third checks that the sign-out lasts.
TEST_F(HomeE2e, RefreshSettingsContactAndSignOut) {
  QTemporaryDir home;
  {
    auto app = start(home.path());
    signIn(*app, kRep);
    // Shows the starting point, so that the tile found after the refresh can be put down to the
    // change of role.
    EXPECT_FALSE(tiles(*app).join("|").contains("Users Management"));

    // The operator makes the representative a team leader; a refresh shows it.
    ASSERT_TRUE(
        sandboxSql("UPDATE users SET users_rule = 1 WHERE users_email = 'rep@kestalon.demo'"));
    // F5 is expected to log a new "route /home"; the one from the sign-in lies before this
    // position.
    const qsizetype from = app->err().size();
    app->send("key F5");
    ASSERT_GE(app->waitFor("route /home", from), 0) << app->err().toStdString();
    settle(*app);
    // The tiles follow the refreshed profile once its answer is in.
    EXPECT_TRUE(runUntil([&] {
      // The expected route is the leader's /MiniDashbordView, not the /DashbordView that HR and
      // the manager get, so the new role itself is checked and not just the tile's title.
      return tiles(*app).contains("Dashboard/Users Management=/MiniDashbordView (replace all)");
    })) << tiles(*app).join(" | ").toStdString();

    app->send("click tab Settings");
    app->waitFor("clicked tab Settings");
    grabBoth(*app, "settings");

    app->send("tap Change Database Time");
    ASSERT_TRUE(app->dialogShows("Change Database Time"));
    // These three are the values shown before anything is chosen. The choices below differ from
    // all of them, so a stored default can't pass for a stored choice.
    EXPECT_TRUE(app->dialogShows("Next Day"));
    EXPECT_TRUE(app->dialogShows("12:00"));
    EXPECT_TRUE(app->dialogShows("Red"));
    EXPECT_EQ(ask(*app, "choose lateEntryDay In Two Days", "chose "), "In Two Days");
    EXPECT_EQ(ask(*app, "choose lateEntryHour 07:00", "chose "), "07:00");
    EXPECT_EQ(ask(*app, "choose lateEntryColor Blue", "chose "), "Blue");
    app->send("click lateEntryClose");
    app->waitFor("clicked lateEntryClose");
    EXPECT_TRUE(app->dialogGone("In Two Days"));
    grabDialogBoth(*app, "late_entry_dialog", "tap Change Database Time", "In Two Days",
                "click lateEntryClose");
    EXPECT_EQ(app->quit(), 0);
  }
  // Read after the first run has quit, so this is what reached the disk. "In Two Days" is stored
  // as 2, "07:00" as 7 and the colour as a decimal number.
  const QJsonObject stored = storedPreferences(home.path());
  EXPECT_EQ(valueText(stored, "day"), "2");
  EXPECT_EQ(valueText(stored, "hours"), "7");
  // The literal doesn't fit a signed int and is therefore unsigned, so the expected text is
  // 4280391411 and not a negative number.
  EXPECT_EQ(valueText(stored, "color"), QString::number(0xFF2196F3));

  auto app = start(home.path());
  // No signIn here: the stored sign-in should bring this run to home by itself.
  ASSERT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
  settle(*app);
  app->send("click tab Settings");
  app->waitFor("clicked tab Settings");
  app->send("tap Change Database Time");
  EXPECT_TRUE(app->dialogShows("In Two Days")) << "the choices outlive the run";
  EXPECT_TRUE(app->dialogShows("07:00"));
  EXPECT_TRUE(app->dialogShows("Blue"));
  app->send("click lateEntryClose");
  EXPECT_TRUE(app->dialogGone("07:00"));

  grabDialogBoth(*app, "contact_us_dialog", "tap Contact Us", "Contact Us", "back");
  app->send("tap Contact Us");
  ASSERT_TRUE(app->dialogShows("Contact Us"));
  EXPECT_TRUE(app->settle());
  EXPECT_EQ(ask(*app, "choose contactType Feedback", "chose "), "Feedback");
  // The reply names the field and not the text, so this confirms where the message went; the
  // database query below confirms what it said.
  EXPECT_EQ(ask(*app, "write contactMessage The new home screen is clear.", "wrote into "),
            "contactMessage");
  app->send("click contactSend");
  EXPECT_TRUE(app->dialogShows("The feedback has been sent successfully."))
      << app->err().toStdString();
  // Joining the columns with "|" lets one string check all three. The type chosen as "Feedback" is
  // stored in lower case, and the user name was not typed into the form by this test.
  EXPECT_EQ(sandboxText("SELECT type || '|' || user_name || '|' || message FROM contact_messages"),
            "feedback|رنا|The new home screen is clear.");
  app->send("back");
  EXPECT_TRUE(app->dialogGone("The feedback has been sent successfully."));

  qsizetype from = app->err().size();
  app->send("tap About");
  ASSERT_GE(app->waitFor("route /AboutNew", from), 0);
  grabBoth(*app, "about");
  from = app->err().size();
  app->send("pback");
  ASSERT_GE(app->waitFor("route /home", from), 0);
  EXPECT_TRUE(app->settle());

  app->send("click tab Settings");
  app->waitFor("clicked tab Settings");
  app->send("tap Log Out");
  ASSERT_TRUE(app->dialogShows("Are you sure to sign out"));
  from = app->err().size();
  app->send("click dialogCancel");  // "Yes", the left button
  ASSERT_GE(app->waitFor("route /SignIn", from), 0) << app->err().toStdString();
  // The sign-in screen may show before the preferences are cleared, so the file is polled instead
  // of read once.
  EXPECT_TRUE(runUntil([&] { return !storedPreferences(home.path()).contains("logedIn"); }));
  EXPECT_EQ(app->quit(), 0);
  // Read again after the quit, so that anything written back while closing would be noticed.
  const QJsonObject signedOut = storedPreferences(home.path());
  EXPECT_FALSE(signedOut.contains("logedIn"));
  EXPECT_FALSE(signedOut.contains("day")) << "the late-entry rule went with the rest";

  auto again = start(home.path());
  ASSERT_GE(again->waitFor("route /SignIn"), 0) << again->err().toStdString();
  EXPECT_TRUE(again->settle());
  // The start has ended on the sign-in screen: nothing moves on to home.
  EXPECT_TRUE(again->staysSilent("route /home", 0, 800)) << again->err().toStdString();
  EXPECT_EQ(again->quit(), 0);
}

// With the sign-out dialog open, Tab then Space once switched the home tab
// behind it. With each of the kit's dialogs open, Tab moves only through the
// dialog's own controls and Space activates nothing behind it: the routes
// under the dialog, the home tab and the theme stay as they were.
TEST_F(HomeE2e, WithEachDialogOpenTabAndSpaceActivateNothingBehindIt) {
  // One dialog and the way to it. The steps in open assume the home tab, which holds because each
  // pass ends by replacing the route with a fresh "/home".
  struct Row {
    const char* dialog;
    QStringList open;     // from the home tab
    const char* shows;    // a text of the dialog
    const char* spaceOn;  // the control Tab stops at before Space ("barrier": none)
  };
  const Row rows[] = {
      {"two buttons (sign-out)",
       {"click tab Settings", "tap Log Out"},
       "Are you sure to sign out",
       "No"},
      {"two buttons (quit prompt)", {"pback"}, "Are you sure exit from Kestalon", "No"},
      {"dialog with a form (late entry)",
       {"click tab Settings", "tap Change Database Time"},
       "Change Database Time",
       "Close"},
      {"animated dialog (Contact Us)",
       {"click tab Settings", "tap Contact Us"},
       "Contact Us",
       "contactMessage"},
      {"without buttons (over Contact Us)",
       {"click tab Settings", "tap Contact Us", "click contactSend"},
       "Attention !!",
       "barrier"},
      {"date picker (report form)", {"click tab Report", "tap fieldDate"}, "Select Date", "CANCEL"},
      {"date range picker (analysis)",
       {"open /AnalysisDetailsView", "click analysisFilter"},
       "Select date range",
       "Cancel"},
  };
  // One run serves all the rows, so whatever a row leaves open would meet the next one.
  auto app = start(home_.path());
  signIn(*app, kRep);
  // Space may rightly close the dialog through its "No" or "Close" button, and that must not count
  // as a change behind it. A state containing "/home,dialog" is compared as "/home". The parameter
  // is a copy because replace edits in place.
  const auto withoutDialogs = [](QString state) { return state.replace(",dialog", ""); };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialog);
    for (const QString& step : row.open) {
      const bool tap = step.startsWith("tap ");
      if (tap || step.startsWith("click ")) {
        // The control may still be on its way in (a tab's page builds and slides), or the one
        // found may be leaving (the home screen that "replace /home" replaced): tried again.
        const QString name = step.section(' ', 1);
        // The order matters to the loop below: index 0 is success, and the later ones mean that
        // trying again may help.
        const QStringList outcomes = {(tap ? "tapped " : "clicked ") + name,
                                      (tap ? "no widget " : "no button ") + name, "press gone"};
        for (int tries = 0; tries < 100; ++tries) {
          // 0 means the press landed and a negative result means that none of the outcomes came;
          // both end the loop. A positive one waits 100 ms and tries again, for about ten seconds
          // of pauses at most. Giving up is not reported here but by the dialogShows check that
          // follows.
          if (app->firstOf(step, outcomes) <= 0) {
            break;
          }
          runFor(100);
        }
      } else {
        app->send(step);
      }
    }
    ASSERT_TRUE(app->dialogShows(row.shows)) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    // Taken once the dialog has settled and before any key is sent, so that opening the dialog is
    // not part of the comparison.
    const QString before = ask(*app, "behindstate", "behindstate ");
    EXPECT_EQ(ask(*app, "dialogfocus", "dialogfocus "), "inside barrier")
        << "the dialog holds the focus from the start";

    QStringList stops;
    QString focus = ask(*app, "dialogfocus", "dialogfocus ");
    // Stops at the wanted control, or after 12 presses if Tab never gets there. In the "barrier"
    // row the focus already reads "inside barrier", so no Tab is sent and Space goes straight to
    // the barrier.
    for (int tab = 0; tab < 12 && !focus.endsWith(row.spaceOn); ++tab) {
      // Waiting for the driver's "key " reply makes sure that the press was taken before the focus
      // is read.
      ask(*app, "key Tab", "key ");
      focus = ask(*app, "dialogfocus", "dialogfocus ");
      stops << focus;
      EXPECT_TRUE(focus.startsWith("inside ")) << "Tab left the dialog: " << focus.toStdString();
    }
    // The loop can also end by running out of presses, so the control is checked again before
    // Space is sent; the message lists the stops on the way.
    EXPECT_TRUE(focus.endsWith(row.spaceOn)) << stops.join(" > ").toStdString();
    ask(*app, "key Space", "key ");
    EXPECT_TRUE(app->settle());
    runFor(600);  // whatever Space set going has shown by now
    const QString after = ask(*app, "behindstate", "behindstate ");
    EXPECT_EQ(withoutDialogs(after), withoutDialogs(before))
        << "stops: " << stops.join(" > ").toStdString();

    // Leave the dialogs and the screen behind as a user would.
    for (int i = 0; i < 3; ++i) {
      // Dialogs can be stacked, as in the row over Contact Us, so they are closed one at a time
      // until the driver answers "none". If Space has already closed the dialog, the loop ends at
      // once.
      const QString shown = ask(*app, "dialog", "dialog ");
      if (shown.startsWith("none")) {
        break;
      }
      app->send("back");
      EXPECT_TRUE(app->dialogGone(shown)) << shown.toStdString();
    }
    // Rows end on the Settings or Report tab or on the analysis screen, and this brings the home
    // tab back. It is an ASSERT because the next row can't start from anywhere else.
    ASSERT_TRUE(leadsTo(*app, "replace /home", "/home")) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
  }
  EXPECT_EQ(app->quit(), 0);
}

// The inbox is the signed-in account's: after the representative signs out,
// the next account's inbox shows nothing of the former user's.
TEST_F(HomeE2e, TheNextAccountsInboxHoldsNothingOfTheFormerUser) {
  // Both accounts use this directory, and the bundle isn't restarted between them, so leftovers on
  // disk or in memory would both show in the second inbox.
  QTemporaryDir home;
  auto app = start(home.path());
  signIn(*app, kRep);
  EXPECT_TRUE(topicsStored(home.path()));  // the inbox asks for its topics
  // The timestamp written below has whole seconds only. Waiting more than one second puts the new
  // row in a later second than the sign-in, so the two can't be equal.
  runFor(1100);  // past the second of the sign-in time
  ASSERT_TRUE(sandboxSql(
      "INSERT INTO notifications (notification_db, notification_timestamp, notification_title,"
      " notification_body, notification_topic, notification_content, notification_type,"
      " notification_page) VALUES ('DemoPharma', strftime('%Y-%m-%d %H:%M:%S', 'now',"
      " 'localtime'), 'Visit plan for Basra', 'Three pharmacies on Sunday', 'allUsers',"
      " 'Bring the new samples.', 'none', 'none')"));
  qsizetype from = app->err().size();
  app->send("click notificationBell");
  ASSERT_GE(app->waitFor("route /NotificationPage", from), 0) << app->err().toStdString();
  EXPECT_EQ(inboxCards(*app), "Visit plan for Basra");
  grabBoth(*app, "inbox_rep");

  from = app->err().size();
  app->send("pback");
  ASSERT_GE(app->waitFor("route /home", from), 0);
  settle(*app);
  app->send("click tab Settings");
  app->waitFor("clicked tab Settings");
  app->send("tap Log Out");
  ASSERT_TRUE(app->dialogShows("Are you sure to sign out"));
  from = app->err().size();
  app->send("click dialogCancel");  // "Yes"
  ASSERT_GE(app->waitFor("route /SignIn", from), 0) << app->err().toStdString();
  EXPECT_TRUE(app->settle());

  signIn(*app, kTalvor);
  // Checked again for the new account: an inbox opened before its topics are stored could be empty
  // for that reason alone, and "none" would then prove little.
  EXPECT_TRUE(topicsStored(home.path()));
  from = app->err().size();
  app->send("click notificationBell");
  ASSERT_GE(app->waitFor("route /NotificationPage", from), 0) << app->err().toStdString();
  // "none" is the driver's word for an inbox that was fetched and is empty, which sets it apart
  // from "loading" and from a missing reply.
  EXPECT_EQ(inboxCards(*app), "none");
  grabBoth(*app, "inbox_after_sign_out");
  EXPECT_EQ(app->quit(), 0);
}

}  // namespace
