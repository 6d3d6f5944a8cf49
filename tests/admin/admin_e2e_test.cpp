// The road of a new account through user administration, as the people of
// the demo company would walk it: H.R. adds the address, the new user
// verifies it and completes the personal information, the team leader
// activates the account, H.R. promotes it and changes its zones, then
// deactivates and deletes two others. The real bundle against the sandbox
// under a private X server, each person on a computer (home folder) of their
// own; what a change left in the sandbox is read from its database.
//
// The screens are opened by their routes: the home screen's "Users
// Management" tile is the home screen's own. The personal-information form
// is not part of this road's screens, so its outcome is written into the
// sandbox as its update would leave it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "database.h"
#include "e2e_session.h"

namespace {

const QString kHrEmail = QStringLiteral("hr@kestalon.demo");
const QString kHrPassword = QStringLiteral("DemoHr-2026");
const QString kLeaderEmail = QStringLiteral("leader@kestalon.demo");
const QString kLeaderPassword = QStringLiteral("DemoLead-2026");
const QString kNewEmail = QStringLiteral("rasha.kamal@kestalon.demo");
const QString kNewName = QStringLiteral("رشا كمال حسن");
const QString kBasra = QStringLiteral("البصرة");
const QString kNajaf = QStringLiteral("النجف");

// The text after "<key>: " on its line of a mailed message.
QString mailField(const QString& message, const QString& key) {
  const QRegularExpression line(QStringLiteral("^%1: (.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
  return line.match(message).captured(1).trimmed();
}

class AdminE2e : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    db_ = std::make_unique<Database>(data_.path() + "/sandbox.sqlite");
  }

  // A run of the bundle on the computer whose home folder is `home`.
  std::unique_ptr<App> startOn(const QTemporaryDir& home) {
    return std::make_unique<App>(xvfb_, home.path(), sandbox_.api(), sandbox_.sntp());
  }

  // Starts on `home` at the sign-in screen and signs in; the route it lands on is up to the caller.
  std::unique_ptr<App> signIn(const QTemporaryDir& home,
                              const QString& email,
                              const QString& password) {
    auto app = startOn(home);
    EXPECT_GE(app->waitFor("route /SignIn"), 0) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    typeCredentials(*app, email, password);
    return app;
  }

  static void typeCredentials(App& app, const QString& email, const QString& password) {
    app.send("type email " + email);
    app.send("type password " + password);
    app.send("click signIn");
  }

  // Waits for the route and the end of its transition.
  static bool reach(App& app, const QString& route, qsizetype from = 0) {
    const bool reached = app.waitFor("route " + route, from) >= 0;
    return app.settle() && reached;
  }

  // Opens an administration screen by its route and waits until its cards hold `card`.
  static bool openList(App& app, const QString& route, const QString& card) {
    const qsizetype at = app.err().size();
    app.send("open " + route);
    return reach(app, route, at) && app.reportShows("usercards", card);
  }

  // The line a command reports, after its first word.
  static QString reported(App& app, const QString& command, const QString& word) {
    const qsizetype from = app.err().size();
    app.send(command);
    const qsizetype end = app.waitFor(word + " ", from);
    return end < 0 ? QString() : app.err().mid(end).section('\n', 0, 0);
  }

  // The shown cards, each "<text> @ <zones> # <position> # <approval>".
  static QStringList cards(App& app) {
    return reported(app, "usercards", "usercards").split(QStringLiteral(" | "), Qt::SkipEmptyParts);
  }

  // Clicks the menu button of a card; the entries of the menu it opened.
  static QString openCard(App& app, const QString& card) {
    const qsizetype from = app.err().size();
    app.send("cardbutton " + card);
    const qsizetype end = app.waitFor("menu ", from);
    return end < 0 ? QString() : app.err().mid(end).section('\n', 0, 0);
  }

  // Clicks the delete button of a pending card.
  static bool clickPending(App& app, const QString& card) {
    const qsizetype from = app.err().size();
    app.send("cardbutton " + card);
    return app.waitFor("clicked card " + card, from) >= 0;
  }

  static void choose(App& app, const QString& entry) {
    const qsizetype from = app.err().size();
    app.send("userchoose " + entry);
    EXPECT_GE(app.waitFor("chose " + entry, from), 0) << app.err().toStdString();
    EXPECT_TRUE(app.settle());
  }

  // The open dialog showing `text` in both themes. A dialog takes its colours
  // when it opens, so it is closed and `open` shows it again in the dark
  // theme, and once more in the light one for the road to go on.
  static void shootDialog(App& app,
                          const QString& name,
                          const QString& text,
                          const std::function<void()>& open) {
    ASSERT_TRUE(app.dialogShows(text));
    EXPECT_TRUE(app.settle());
    EXPECT_TRUE(app.grab(name + "_light.png"));
    for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("light")}) {
      dismiss(app, text);
      setTheme(app, theme);
      open();
      ASSERT_TRUE(app.dialogShows(text)) << theme.toStdString();
      EXPECT_TRUE(app.settle());
      if (theme == QLatin1String("dark")) {
        EXPECT_TRUE(app.grab(name + "_dark.png"));
      }
    }
  }

  // Closes the message dialog on top once it shows `text` and no snackbar is left.
  static void dismiss(App& app, const QString& text) {
    ASSERT_TRUE(app.dialogShows(text)) << app.err().toStdString();
    // Back closes a shown snackbar before a dialog.
    EXPECT_TRUE(app.reportShows("snack", "none"));
    BundleTest::dismiss(app, text);
  }

  QVariantMap account(const QString& email) {
    const auto rows = db_->query("SELECT * FROM users WHERE users_email = ?", {email});
    return rows.isEmpty() ? QVariantMap() : rows.first();
  }

  QString idOf(const QString& email) { return account(email).value("users_id").toString(); }

  // Waits until the sandbox holds the notification for the user `id`.
  bool notified(const QString& id, const QString& title, const QString& body) {
    return runUntil([&] {
      return !db_->query(
                     "SELECT notification_id FROM notifications WHERE notification_topic ="
                     " ? AND notification_title = ? AND notification_body = ?",
                     {"user" + id, title, body})
                  .isEmpty();
    });
  }

  // Waits until the account's row satisfies `holds`.
  bool accountBecomes(const QString& email, const std::function<bool(const QVariantMap&)>& holds) {
    return runUntil([&] { return holds(account(email)); });
  }

  std::unique_ptr<Database> db_;
  QTemporaryDir hrHome_;
  QTemporaryDir newUserHome_;
  QTemporaryDir leaderHome_;
};

TEST_F(AdminE2e, ANewAccountIsAddedVerifiedActivatedPromotedAndMovedOthersLeave) {
  // H.R. adds the address: a pending card, and the password is only in the mail.
  auto hr = signIn(hrHome_, kHrEmail, kHrPassword);
  ASSERT_TRUE(reach(*hr, "/home")) << hr->err().toStdString();
  ASSERT_TRUE(openList(*hr, "/DashbordView", "Hassan Ali")) << hr->err().toStdString();
  grabBoth(*hr, "admin_list");

  const QString addText = QStringLiteral("Do you want to add a new user?");
  const auto openAddUser = [&] {
    hr->send("click addNewUser");
    ASSERT_TRUE(hr->dialogShows(addText)) << hr->err().toStdString();
    const qsizetype from = hr->err().size();
    hr->send("type newUserEmailEdit " + kNewEmail);
    EXPECT_GE(hr->waitFor("typed into newUserEmailEdit", from), 0);
  };
  openAddUser();
  shootDialog(*hr, "admin_add_user", addText, openAddUser);
  hr->send("click addUser");
  EXPECT_TRUE(hr->reportShows("snack", "Success | User has been added successfully"))
      << hr->err().toStdString();
  hr->send("click snackOk");
  EXPECT_TRUE(hr->reportShows("usercards", kNewEmail + " @  #  # 1")) << "a pending card";
  runUntil([&] { return !sandbox_.messages().isEmpty(); });
  ASSERT_EQ(sandbox_.messages().size(), 1);
  const QString mail = sandbox_.messages().first();
  EXPECT_EQ(mailField(mail, "To"), kNewEmail);
  const QString password = mailField(mail, "Password");
  EXPECT_TRUE(QRegularExpression("^[a-zA-Z0-9]{8}$").match(password).hasMatch()) << "8 of the 62";

  // The pending card's button asks about the address; "No" keeps the account.
  const QString deletePending = "Are you sure to delete " + kNewEmail + "?";
  const auto openDeletePending = [&] { EXPECT_TRUE(clickPending(*hr, kNewEmail)); };
  openDeletePending();
  shootDialog(*hr, "admin_delete_pending", deletePending, openDeletePending);
  hr->send("click dialogOk");
  EXPECT_TRUE(hr->dialogGone(deletePending));
  runFor(800);  // the dialog has closed: no delete request follows
  EXPECT_FALSE(account(kNewEmail).isEmpty());
  EXPECT_EQ(hr->quit(), 0);
  EXPECT_FALSE(hr->output().contains(password)) << "the new password was printed";
  EXPECT_FALSE(allFiles(hrHome_.path()).contains(password.toUtf8())) << "and stored";

  // The new user signs in with it and verifies the address with the mailed code.
  auto newUser = signIn(newUserHome_, kNewEmail, password);
  ASSERT_TRUE(newUser->dialogShows("Your email address has not yet been verified."))
      << newUser->err().toStdString();
  qsizetype at = newUser->err().size();
  newUser->send("click dialogOk");
  ASSERT_TRUE(reach(*newUser, "/OTPView", at)) << newUser->err().toStdString();
  runUntil([&] { return sandbox_.messages().size() >= 2; });
  ASSERT_EQ(sandbox_.messages().size(), 2);
  newUser->send("type otp " + mailField(sandbox_.messages().last(), "Code"));
  ASSERT_TRUE(newUser->reads("verifiedText", "= The email has been verified"))
      << newUser->err().toStdString();
  at = newUser->err().size();
  newUser->send("click otpSignIn");
  ASSERT_TRUE(reach(*newUser, "/SignIn", at));
  typeCredentials(*newUser, kNewEmail, password);
  ASSERT_TRUE(newUser->dialogShows("You have another step to use the Kestalon system."));
  at = newUser->err().size();
  newUser->send("click dialogOk");
  ASSERT_TRUE(reach(*newUser, "/UpdateInfoView", at)) << newUser->err().toStdString();
  EXPECT_EQ(newUser->quit(), 0);

  // The personal information as its update leaves it: a representative of
  // Basra, waiting for a leader.
  db_->query(
      "UPDATE users SET users_name = ?, users_birth = '1996-5-14', users_hiring = '2025-11-2',"
      " users_position = 'Medical Rep.', users_zone = ?, users_adress = ?,"
      " users_phone = '07700000031', info_updated = 'Yes', users_approved = 0"
      " WHERE users_email = ?",
      {kNewName, kBasra, kBasra, kNewEmail});
  newUser = signIn(newUserHome_, kNewEmail, password);
  EXPECT_TRUE(newUser->dialogShows("This account is not activated."))
      << newUser->err().toStdString();
  EXPECT_EQ(newUser->quit(), 0);

  // The team leader sees only the users of Basra and Najaf, and activates the new one.
  auto leader = signIn(leaderHome_, kLeaderEmail, kLeaderPassword);
  ASSERT_TRUE(reach(*leader, "/home")) << leader->err().toStdString();
  ASSERT_TRUE(openList(*leader, "/MiniDashbordView", kNewName)) << leader->err().toStdString();
  const QStringList leaders = cards(*leader);
  int ofTheZones = 0;
  for (const QVariantMap& row :
       db_->query("SELECT users_zone FROM users WHERE users_company = 'DemoPharma'")) {
    QSet<QString> zones;
    for (const QString& zone : row["users_zone"].toString().split(',')) {
      zones.insert(zone.trimmed());
    }
    ofTheZones += zones.contains(kBasra) || zones.contains(kNajaf) ? 1 : 0;
  }
  EXPECT_EQ(leaders.size(), ofTheZones) << leaders.join('\n').toStdString();
  for (const QString& card : leaders) {
    const QString zones = card.section(" @ ", 1).section(" # ", 0, 0);
    EXPECT_TRUE(zones.contains(kBasra) || zones.contains(kNajaf)) << card.toStdString();
  }
  EXPECT_FALSE(leaders.join('\n').contains("Yousif Naji")) << "a user of Babil";
  grabBoth(*leader, "admin_leader_list");
  EXPECT_EQ(openCard(*leader, kNewName), "Active");
  grabBoth(*leader, "admin_leader_menu");
  choose(*leader, "Active");
  const QString newId = idOf(kNewEmail);
  EXPECT_TRUE(notified(newId, "Account Activated", "The account has been activated"));
  EXPECT_TRUE(accountBecomes(
      kNewEmail, [](const QVariantMap& row) { return row.value("users_approved").toInt() == 1; }));
  EXPECT_TRUE(leader->reportShows("usercards", kNewName + " @ " + kBasra + " # Medical Rep. # 1"));
  EXPECT_EQ(leader->quit(), 0);

  // The new user is in.
  newUser = signIn(newUserHome_, kNewEmail, password);
  EXPECT_TRUE(reach(*newUser, "/home")) << newUser->err().toStdString();
  EXPECT_EQ(newUser->quit(), 0);

  // H.R., still signed in, promotes the new user and changes the zones.
  hr = startOn(hrHome_);
  ASSERT_TRUE(reach(*hr, "/home")) << hr->err().toStdString();
  ASSERT_TRUE(openList(*hr, "/DashbordView", kNewName)) << hr->err().toStdString();
  const QString menu = openCard(*hr, kNewName);
  EXPECT_EQ(menu,
            "Deactive | Upgrade to Team leader | Upgrade to Supervisor | Upgrade to MSL | "
            "Upgrade to MSL Junior | Upgrade to H.R. | Upgrade to Manager | Update Zone | Delete");
  grabBoth(*hr, "admin_menu");
  choose(*hr, "Upgrade to Supervisor");
  shootDialog(*hr, "admin_upgrade_confirm",
              "Are you sure to upgrade (" + kNewName + ") to Supervisor", [&] {
                openCard(*hr, kNewName);
                choose(*hr, "Upgrade to Supervisor");
              });
  hr->send("click dialogOk");
  dismiss(*hr, "The " + kNewName + " has been upgraded to Supervisor");
  EXPECT_TRUE(notified(newId, "Position Upgraded", "Your Position has upgraded to Supervisor"));
  EXPECT_TRUE(accountBecomes(kNewEmail, [](const QVariantMap& row) {
    return row.value("users_position").toString() == "Supervisor" &&
           row.value("users_rule").toInt() == 1;
  }));

  ASSERT_TRUE(hr->reportShows("usercards", kNewName + " @ " + kBasra + " # Supervisor # 1"));
  const auto openZones = [&] {
    openCard(*hr, kNewName);
    choose(*hr, "Update Zone");
    ASSERT_TRUE(hr->dialogShows("Update Zone"));
    const qsizetype from = hr->err().size();
    hr->send("zones " + kBasra + "," + kNajaf);
    EXPECT_GE(hr->waitFor("zones ", from), 0);
  };
  openZones();
  shootDialog(*hr, "admin_zone_dialog", "Update Zone", openZones);
  hr->send("click updateZone");
  EXPECT_TRUE(hr->reportShows(
      "snack", "Success | The zone for " + kNewName + " has been updated successfully"))
      << hr->err().toStdString();
  hr->send("click snackOk");
  EXPECT_TRUE(hr->reportShows("snack", "none"));
  EXPECT_TRUE(notified(newId, "Zone Updated", "Your zone has been updated."));
  EXPECT_TRUE(accountBecomes(kNewEmail, [](const QVariantMap& row) {
    const QStringList zones = row.value("users_zone").toString().split(", ");
    return zones.size() == 2 && zones.contains(kBasra) && zones.contains(kNajaf);
  }));

  // H.R. deactivates one colleague and deletes another.
  const QString hassan = QStringLiteral("hassan.ali@kestalon.demo");
  const QString hassanId = idOf(hassan);
  openCard(*hr, "Hassan Ali");
  choose(*hr, "Deactive");
  dismiss(*hr, "The selection has been deactivated");
  EXPECT_TRUE(notified(hassanId, "Account Deactivated", "The account has been deactivated"));
  EXPECT_TRUE(accountBecomes(
      hassan, [](const QVariantMap& row) { return row.value("users_approved").toInt() == 0; }));

  const QString zainab = QStringLiteral("zainab.jaber@kestalon.demo");
  const QString zainabId = idOf(zainab);
  const auto openDelete = [&] {
    openCard(*hr, "Zainab Jaber");
    choose(*hr, "Delete");
  };
  openDelete();
  shootDialog(*hr, "admin_delete_confirm", "Are you sure to delete Zainab Jaber?", openDelete);
  hr->send("click dialogCancel");  // "Yes", the red button on the left
  dismiss(*hr, "The selection has been deleted");
  EXPECT_TRUE(notified(zainabId, "Account Deleted", "Your account has been deleted"));
  EXPECT_TRUE(accountBecomes(zainab, [](const QVariantMap& row) { return row.isEmpty(); }));
  runUntil([&] { return !cards(*hr).join('\n').contains("Zainab Jaber"); });
  EXPECT_FALSE(cards(*hr).join('\n').contains("Zainab Jaber"));
  grabBoth(*hr, "admin_list_after");
  EXPECT_EQ(hr->quit(), 0);
}

}  // namespace
