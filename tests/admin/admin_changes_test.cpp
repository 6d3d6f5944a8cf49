// Every change of an account: the request and its fields, then the
// notification and a reload, and nothing of the two after a failure.
#include "admin_fixture.h"
#include "test_limits.h"

namespace {

// One menu entry with all that must follow from it: the request, the question if there is one, the
// success text and the notification. The failure test picks rows 0, 1, 3 and 9 of the table by
// index, so inserting or moving rows changes what it covers.
struct Change {
  // Passed to onChanged() as the choice, so it must match the controller's text exactly. It can
  // differ from the position sent: "Downgrade to M.R." sends "Medical Rep." and goes to the same
  // endpoint as the upgrades.
  const char* entry;
  const char* endpoint;
  Fields fields;         // after dbName
  const char* confirm;   // the dialog button that confirms, "" when none is asked
  // Must be the dialog's entire text, because choose() compares it for equality.
  const char* question;  // the confirmation's title
  const char* successText;
  // Title and body of the notification sent to the changed user, as opposed to successText, which
  // the person making the change sees.
  const char* title;
  const char* body;
};

// The chosen user: 7, "Rana Haddad", photo "photo7.jpg".
const Change kChanges[] = {
    {"Active",
     "/API/dashbord/approve.php",
     {{"id", "7"}},
     "",
     "",
     "The selection has been approved",
     "Account Activated",
     "The account has been activated"},
    {"Deactive",
     "/API/dashbord/deactive.php",
     {{"id", "7"}},
     "",
     "",
     "The selection has been deactivated",
     "Account Deactivated",
     "The account has been deactivated"},
    {"Upgrade to Team leader",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "Team leader"}, {"rule", "1"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to Team leader",
     "The Rana Haddad has been upgraded to Team leader",
     "Position Upgraded",
     "Your Position has upgraded to Team leader"},
    {"Upgrade to Supervisor",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "Supervisor"}, {"rule", "1"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to Supervisor",
     "The Rana Haddad has been upgraded to Supervisor",
     "Position Upgraded",
     "Your Position has upgraded to Supervisor"},
    {"Upgrade to MSL",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "MSL"}, {"rule", "0"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to MSL",
     "The Rana Haddad has been upgraded to MSL",
     "Position Upgraded",
     "Your Position has upgraded to MSL"},
    {"Upgrade to MSL Junior",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "MSL Junior"}, {"rule", "0"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to MSL Junior",
     "The Rana Haddad has been upgraded to MSL Junior",
     "Position Upgraded",
     "Your Position has upgraded to MSL Junior"},
    {"Upgrade to H.R.",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "H.R."}, {"rule", "2"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to H.R.",
     "The Rana Haddad has been upgraded to H.R.",
     "Position Upgraded",
     "Your Position has upgraded to H.R."},
    {"Upgrade to Manager",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "Manager"}, {"rule", "2"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to Manager",
     "The Rana Haddad has been upgraded to Manager",
     "Position Upgraded",
     "Your Position has upgraded to Manager"},
    {"Downgrade to M.R.",
     "/API/dashbord/upgrade.php",
     {{"id", "7"}, {"position", "Medical Rep."}, {"rule", "0"}},
     "dialogOk",
     "Are you sure to upgrade (Rana Haddad) to Medical Rep.",
     "The Rana Haddad has been upgraded to Medical Rep.",
     "Position Upgraded",
     "Your Position has upgraded to Medical Rep."},
    // The deletion's confirming "Yes" is the red left button.
    {"Delete",
     "/API/dashbord/deleteuser.php",
     {{"id", "7"}, {"imagename", "photo7.jpg"}},
     "dialogCancel",
     "Are you sure to delete Rana Haddad?",
     "The selection has been deleted",
     "Account Deleted",
     "Your account has been deleted"},
};

// Drives the controllers directly, without the list's widgets, and reads the effects from the fake
// backend, the dialogs and the snackbar.
class AdminChangesTest : public AdminTest {
 protected:
  // Chooses the entry for the user 7 as the card's menu does, and confirms.
  void choose(const std::shared_ptr<DashbordCon>& controller, const Change& change) {
    // Set before onChanged(), as the photo isn't among its arguments: the "imagename" that the
    // deletion sends can come from actionImage alone.
    controller->actionId = "7";
    controller->actionImage = "photo7.jpg";
    controller->onChanged(change.entry, "7", "Rana Haddad", "البصرة");
    // Tests the first character, which is the terminator for "". Entries without a question send
    // their request at once.
    if (*change.confirm) {
      // A fatal assertion leaves this helper but not the calling test, which goes on and then
      // fails at its own wait.
      ASSERT_TRUE(navigator_->isDialogOnTop()) << change.entry;
      EXPECT_EQ(dialogTexts(), change.question);
      EXPECT_TRUE(pressInDialog(change.confirm));
    }
  }

  // Puts dbName in front, because lists of fields are compared in order.
  static Fields withDb(const Fields& fields) {
    Fields all{{"dbName", "users"}};
    all += fields;
    return all;
  }
};

TEST_F(AdminChangesTest, EachEntrySendsItsChangeThenTellsTheUserAndReloads) {
  auto controller = loaded<DashbordCon>(kList);
  for (const Change& change : kChanges) {
    // Drops the requests of the previous entry, so that a count of one list request below means
    // this entry's reload.
    backend_.clearRequests();
    choose(controller, change);
    // The reload comes last in the chain, so once it has arrived the whole sequence can be
    // compared.
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kList).size() == 1; })) << change.entry;
    // Proves the order as well as the set: first the change, then the notification, then the list.
    // A request too many would fail here too.
    EXPECT_EQ(paths(), QStringList({change.endpoint, kSend, kList})) << change.entry;
    EXPECT_EQ(sentTo(change.endpoint), QList<Fields>({withDb(change.fields)})) << change.entry;
    // The last argument is the receiver, the user who was changed and not the one who made the
    // change.
    EXPECT_EQ(notifications(), QList<Fields>({notification(change.title, change.body, "7")}));
    EXPECT_TRUE(dialogTexts().contains(QString("Success | ") + change.successText))
        << dialogTexts().toStdString();
    // Closes the success dialog; the next entry's question is compared with all the dialog text
    // and must stand alone.
    navigator_->back();
  }
}

TEST_F(AdminChangesTest, PositionConfirmationsNoFirstAndNoChangesNothing) {
  auto controller = loaded<DashbordCon>(kList);
  controller->onChanged("Upgrade to Supervisor", "7", "Rana Haddad", "البصرة");
  ASSERT_TRUE(navigator_->isDialogOnTop());
  auto* no = inDialog<QAbstractButton>("dialogCancel");
  auto* yes = inDialog<QAbstractButton>("dialogOk");
  ASSERT_TRUE(no && yes);
  EXPECT_EQ(no->text(), "No");
  EXPECT_EQ(yes->text(), "Yes");
  // "No" is on the left. The names dialogCancel and dialogOk go with the places, not the meanings:
  // the deletion puts "Yes" on dialogCancel.
  EXPECT_LT(no->geometry().x(), yes->geometry().x());
  no->click();
  // Gives a wrongly sent request time to arrive; an immediate check would pass without proving
  // anything.
  runFor(100);
  EXPECT_TRUE(backend_.requests().isEmpty());

  // The deletion asks with "Yes" first; "No" deletes nothing.
  controller->onChanged("Delete", "7", "Rana Haddad", "البصرة");
  EXPECT_EQ(inDialog<QAbstractButton>("dialogCancel")->text(), "Yes");
  // Here dialogOk is the "No", so pressing it must leave the account alone.
  EXPECT_TRUE(pressInDialog("dialogOk"));
  runFor(100);
  EXPECT_TRUE(backend_.requests().isEmpty());
}

// The leaders' controller takes the entry alone and gets the user from actionId. Its deactivation
// text reads "Your account" where the full one says "The account", hence the separate table.
TEST_F(AdminChangesTest, LeadersEntriesActivateAndDeactivateAtOnce) {
  auto controller = loaded<MiniDashbordCon>(kMiniList);
  const struct {
    const char* entry;
    const char* endpoint;
    const char* successText;
    const char* title;
    const char* body;
  } cases[] = {{"Active", "/API/dashbord/approve.php", "The selection has been approved",
                "Account Activated", "The account has been activated"},
               {"Deactive", "/API/dashbord/deactive.php", "The selection has been deactivated",
                "Account Deactivated", "Your account has been deactivated"}};
  for (const auto& each : cases) {
    backend_.clearRequests();
    controller->actionId = "7";
    controller->onChanged(each.entry);
    // As with the full list, the reload closes the chain; here it is the leaders' own list that
    // must be fetched.
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kMiniList).size() == 1; }));
    EXPECT_EQ(paths(), QStringList({each.endpoint, kSend, kMiniList}));
    EXPECT_EQ(sentTo(each.endpoint), QList<Fields>({{{"dbName", "users"}, {"id", "7"}}}));
    EXPECT_EQ(notifications(), QList<Fields>({notification(each.title, each.body, "7")}));
    EXPECT_TRUE(dialogTexts().contains(each.successText)) << dialogTexts().toStdString();
    navigator_->back();
  }
  backend_.clearRequests();
  // This controller has no deletion: the entry must be ignored, not sent on.
  controller->onChanged("Delete");
  runFor(100);
  EXPECT_TRUE(backend_.requests().isEmpty());
}

// The first value is an answer that arrives and says no; the other three are failures of the
// transport or the server, and these are the ones that show a snackbar.
enum class Failure { refused, timeout, serverError, noConnection };

struct FailureCase {
  Failure failure;
  const char* snack;  // "" for none
};

// Runs four changes through four failures. The two without a question also run on the leaders'
// controller, which makes six rounds per failure and 24 in all. In none may a notification, a
// reload or a success dialog follow.
TEST_F(AdminChangesTest, FailedChangesTellNobodyAndDoNotReload) {
  const FailureCase failures[] = {
      {Failure::refused, ""},
      {Failure::timeout, "Timeout occurred. Please try again later."},
      {Failure::serverError, "Server error. Please try again later."},
      {Failure::noConnection,
       "No internet connection. Please check your connection and try again."},
  };
  auto full = loaded<DashbordCon>(kList);
  auto mini = loaded<MiniDashbordCon>(kMiniList);
  // Kept so that each round can put the address back after the one failure that replaces it.
  const QString api = DeploymentSettings::instance().apiBase();
  // Nothing listens on that port, so the connection fails without the backend ever seeing a
  // request.
  const QString closed = QString("http://127.0.0.1:%1").arg(closedPort());
  for (const FailureCase& each : failures) {
    // Both immediate changes, one upgrade standing for all position changes ("Upgrade to
    // Supervisor"), and the deletion.
    for (const Change& change : {kChanges[0], kChanges[1], kChanges[3], kChanges[9]}) {
      for (bool leader : {false, true}) {
        // A change with a confirmation isn't offered to the leaders; running it there would wait
        // for a request that never comes.
        if (leader && *change.confirm) {
          continue;  // the leaders have only the first two
        }
        // All rounds fail on the same lines, so the trace names the entry, the controller and the
        // failure's number, for example 1 for the timeout.
        SCOPED_TRACE(std::string(change.entry) + (leader ? " (leader)" : "") + " " +
                     std::to_string(static_cast<int>(each.failure)));
        // The same message returns in several rounds. A snackbar left from the last one would end
        // the wait below before this round's failure had happened.
        OverlayHost::instance().clear();
        backend_.clearRequests();
        // Undoes the short limits of a timeout round, which could otherwise turn another failure
        // into a timeout.
        generousLimits();
        const FakeBackend::Answer refused{200, R"({"status":"fail"})"};
        switch (each.failure) {
          case Failure::refused:
            // Queued for a single request, so the refusal is used up by this round's change.
            backend_.enqueue(change.endpoint, refused);
            break;
          case Failure::timeout:
            shortLimits();
            backend_.enqueue(change.endpoint, stalled());
            break;
          case Failure::serverError:
            // The body claims success on purpose: the status code 500 must decide.
            backend_.enqueue(change.endpoint, {500, R"({"status":"success"})"});
            break;
          case Failure::noConnection:
            break;
        }
        if (each.failure == Failure::noConnection) {
          // Changed just before the action and restored below, so the closed port affects this one
          // request.
          DeploymentSettings::instance().setApiBase(closed);
        }
        if (leader) {
          mini->actionId = "7";
          mini->onChanged(change.entry);
        } else {
          choose(full, change);
        }
        // A snackbar marks the end of a failed change. A refusal shows none, so there the arrival
        // of the request is the event to wait for.
        if (*each.snack) {
          ASSERT_TRUE(runUntil([&] { return snackMessage() == each.snack; }))
              << snackMessage().toStdString();
        } else {
          ASSERT_TRUE(runUntil([&] { return !backend_.requestsTo(change.endpoint).isEmpty(); }));
        }
        runFor(150);  // time for a notification or a reload, were one to follow
        DeploymentSettings::instance().setApiBase(api);
        EXPECT_TRUE(backend_.requestsTo(kSend).isEmpty());
        EXPECT_TRUE(backend_.requestsTo(kList).isEmpty());
        EXPECT_TRUE(backend_.requestsTo(kMiniList).isEmpty());
        EXPECT_FALSE(dialogTexts().contains("Success")) << dialogTexts().toStdString();
        if (!*each.snack) {
          // The other rounds have already waited for their exact message; the refusal still has to
          // prove that it showed none.
          EXPECT_EQ(snackMessage(), "");
        }
      }
    }
  }
}

}  // namespace
