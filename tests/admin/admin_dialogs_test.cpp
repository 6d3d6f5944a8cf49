// The zone dialog and the new-user dialog of the H.R. screen's controller.
#include <QLineEdit>
#include <iostream>
#include <sstream>

#include "admin_fixture.h"
#include "model/design/custom_text_form_field.h"
#include "model/function/random_password.h"

namespace {

constexpr const char* kZone = "/API/dashbord/updateUserZone.php";
constexpr const char* kAdd = "/API/users/addNewUser.php";

using AdminDialogsTest = AdminTest;

// The controller keeps one zone text for all its dialogs. If the three zones left over from user 7
// survived, pressing "updateZone" for user 8 would write them to the wrong account.
TEST_F(AdminDialogsTest, ZonesTickedForOneUserAreNotWrittenForTheNext) {
  auto controller = loaded<DashbordCon>(kList);
  controller->updateZoneDialog("7", "Rana Haddad", "البصرة, النجف");
  auto* zones = inDialog<CustomDropMenuMulti>("zoneChoice");
  ASSERT_NE(zones, nullptr);
  // The user's zones arrive as one string and are split at the comma into two ticked entries.
  EXPECT_EQ(zones->selectedItems(), QVariantList({"البصرة", "النجف"}));
  EXPECT_EQ(zones->shownText(), "البصرة, النجف");
  ASSERT_TRUE(toggleZone("بابل"));
  // A tick goes into the controller's text at once, before any saving, which is why leaving the
  // dialog could leave it behind.
  EXPECT_EQ(controller->zone->text(), "البصرة, النجف, بابل");
  zones->closeMenu();
  navigator_->back();  // the dialog goes unsaved
  ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));

  controller->updateZoneDialog("8", "Omar Saleh", "كربلاء");
  // Empty although user 8 has a zone: the text doesn't start from the user's present zone, so
  // pressing without a tick is refused.
  EXPECT_EQ(controller->zone->text(), "");
  ASSERT_TRUE(pressInDialog("updateZone"));
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("Please enter a zone."); }));
  EXPECT_EQ(dialogTexts(), "Attention !! | Please enter a zone.");
  runFor(100);
  EXPECT_TRUE(backend_.requests().isEmpty());
}

TEST_F(AdminDialogsTest, ZoneChangeIsSentThenTheUserToldAndTheListReloaded) {
  auto controller = loaded<DashbordCon>(kList);
  controller->updateZoneDialog("8", "Omar Saleh", "كربلاء");
  // Remembered so that the end of the test can ask about this very dialog, whatever has been
  // opened since.
  const int zoneDialog = navigator_->topRouteId();
  ASSERT_TRUE(toggleZone("كربلاء"));  // untick
  // Ticked in the reverse of the order expected in the request, so the text doesn't follow the
  // order of the ticks.
  ASSERT_TRUE(toggleZone("النجف"));
  ASSERT_TRUE(toggleZone("البصرة"));
  inDialog<CustomDropMenuMulti>("zoneChoice")->closeMenu();
  ASSERT_TRUE(pressInDialog("updateZone"));
  // The list request ends the chain, so the change and the notification are on record by then.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kList).size() == 1; }));
  EXPECT_EQ(sentTo(kZone),
            QList<Fields>({{{"dbName", "users"}, {"id", "8"}, {"zone", "البصرة, النجف"}}}));
  EXPECT_EQ(paths(), QStringList({kZone, kSend, kList}));
  EXPECT_EQ(notifications(),
            QList<Fields>({notification("Zone Updated", "Your zone has been updated.", "8")}));
  // Waited for separately, because the arrival of the reload request doesn't mean that the message
  // is already up.
  ASSERT_TRUE(runUntil([&] { return !snackMessage().isEmpty(); }));
  EXPECT_EQ(snackMessage(), "The zone for Omar Saleh has been updated successfully");
  EXPECT_EQ(OverlayHost::instance().currentWidget()->findChild<QLabel*>("snackTitle")->text(),
            "Success");
  // closeRoute() giving false means that the route was already gone, so the success closed the
  // dialog by itself.
  EXPECT_FALSE(navigator_->closeRoute(zoneDialog)) << "the zone dialog is still open";
  EXPECT_EQ(controller->zone->text(), "");
}

TEST_F(AdminDialogsTest, RefusedZoneChangeSaysSoAndKeepsTheDialog) {
  auto controller = loaded<DashbordCon>(kList);
  backend_.answerJson(kZone, QJsonObject{{"status", "fail"}});
  controller->updateZoneDialog("8", "Omar Saleh", "");
  ASSERT_TRUE(toggleZone("النجف"));
  inDialog<CustomDropMenuMulti>("zoneChoice")->closeMenu();
  ASSERT_TRUE(pressInDialog("updateZone"));
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("Something went wrong"); }));
  EXPECT_EQ(dialogTexts(), "Attention !! | Something went wrong. Please try again.");
  EXPECT_TRUE(backend_.requestsTo(kSend).isEmpty());
  EXPECT_TRUE(backend_.requestsTo(kList).isEmpty());
  // The choice outlives the refusal, so the user can press again without ticking anew.
  EXPECT_EQ(controller->zone->text(), "النجف");
}

// add() goes through the real dialog, and shownTexts() gathers what the widgets display, so that a
// test can look for a text that must not be there.
class AddUserTest : public AdminTest {
 protected:
  // Opens "Add New User", types `email` and presses "Add".
  void add(DashbordCon& controller, const QString& email) {
    controller.addUserDialog();
    auto* field = inDialog<CustomTextFormField>("newUserEmail");
    ASSERT_NE(field, nullptr);
    // An address from an earlier attempt can still be in the field, as a refused one is kept;
    // typing would add to it.
    field->lineEdit()->clear();
    // Sends key events instead of setting the text, so the input takes the path of a user's
    // typing.
    QTest::keyClicks(field->lineEdit(), email);
    ASSERT_TRUE(pressInDialog("addUser"));
  }

  // Every text a widget of the window or of a dialog shows.
  QString shownTexts() const {
    // Tooltips and window titles are included, as a text could appear there without any label.
    // QLineEdit::text() gives the real content even where the field shows dots.
    QStringList texts;
    for (QWidget* widget : host_.findChildren<QWidget*>()) {
      texts << widget->toolTip() << widget->windowTitle();
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        texts << label->text();
      }
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        texts << edit->text();
      }
    }
    return texts.join('\n');
  }
};

// Nothing typed, no "@", a space, and a domain without an ending. The empty field has its own
// message; the other three share one.
TEST_F(AddUserTest, AddressIsCheckedBeforeAnythingIsSent) {
  auto controller = loaded<DashbordCon>(kList);
  const struct {
    const char* email;
    const char* error;
  } cases[] = {{"", "Please enter an email"},
               {"new.rep", "Please enter a valid email"},
               {"new rep@kestalon.demo", "Please enter a valid email"},
               {"new.rep@kestalon", "Please enter a valid email"}};
  for (const auto& each : cases) {
    add(*controller, each.email);
    EXPECT_EQ(inDialog<CustomTextFormField>("newUserEmail")->errorText(), each.error) << each.email;
    // The refused dialog stays open, so it is closed before the next case opens its own.
    navigator_->back();
    // The static check must give the same verdict as the dialog; an empty optional, as for the
    // last address, means accepted.
    EXPECT_EQ(DashbordCon::checkNewUserEmail(each.email), std::optional<QString>(each.error));
  }
  runFor(100);
  EXPECT_TRUE(backend_.requests().isEmpty());
  EXPECT_EQ(DashbordCon::checkNewUserEmail("new.rep@kestalon.demo"), std::nullopt);
}

// The password is made up by the program, so the test learns it from the recorded request and then
// looks for it everywhere else: widgets, both streams, Qt's messages and the preferences file.
TEST_F(AddUserTest, NewAccountGetsAPasswordThatOnlyItsRequestHolds) {
  // Catches what is written through std::cout and std::cerr. Qt's own messages take another way
  // and need the handler below.
  std::ostringstream out;
  std::ostringstream err;
  std::streambuf* savedOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* savedErr = std::cerr.rdbuf(err.rdbuf());
  // Static, because a message handler is a plain function pointer and its lambda can't capture a
  // local. Cleared, because the value would otherwise last into a repeated run.
  static QString messages;
  messages.clear();
  const QtMessageHandler savedHandler = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { messages += text + '\n'; });

  auto controller = loaded<DashbordCon>(kList);
  // The next list holds two users, the new one among them; the size checked below then proves that
  // the reload was taken over.
  answerList(kList, {pending(9, "new.rep@kestalon.demo"), rep(7, "Rana Haddad", "MSL", 1)});
  add(*controller, "new.rep@kestalon.demo");
  ASSERT_TRUE(runUntil([&] { return !snackMessage().isEmpty(); }));

  qInstallMessageHandler(savedHandler);
  std::cout.rdbuf(savedOut);
  std::cerr.rdbuf(savedErr);

  EXPECT_EQ(snackMessage(), "User has been added successfully");
  // No notification here, unlike the changes of existing accounts.
  EXPECT_EQ(paths(), QStringList({kAdd, kList}));
  const QList<Fields> sent = sentTo(kAdd);
  ASSERT_EQ(sent.size(), 1);
  const Fields& fields = sent.first();
  // Fatal, because the checks that follow index all five fields.
  ASSERT_EQ(fields.size(), 5);
  EXPECT_EQ(fields[0], (QPair<QString, QString>("dbName", "users")));
  EXPECT_EQ(fields[1], (QPair<QString, QString>("email", "new.rep@kestalon.demo")));
  EXPECT_EQ(fields[2].first, "password");
  EXPECT_EQ(fields[3], (QPair<QString, QString>("company", "DemoPharma")));
  EXPECT_EQ(fields[4].first, "dateCreation");
  // Parsing gives an invalid date both for a wrong format and for an impossible one, such as month
  // 13.
  EXPECT_TRUE(QDateTime::fromString(fields[4].second, "yyyy-MM-dd HH:mm:ss").isValid());
  const QString password = fields[2].second;
  // An empty password would pass the loop and make the searches below meaningless, so the length
  // is settled first.
  ASSERT_EQ(password.size(), 8);
  for (const QChar c : password) {
    EXPECT_TRUE(passwordAlphabet().contains(c)) << password.toStdString();
  }
  EXPECT_FALSE(navigator_->isDialogOnTop()) << dialogTexts().toStdString();
  EXPECT_EQ(controller->newUserEmail->text(), "");
  EXPECT_EQ(controller->allUsers.size(), 2);

  // Neither shown, nor kept, nor printed.
  EXPECT_FALSE(shownTexts().contains(password));
  EXPECT_FALSE(QString::fromStdString(out.str() + err.str()).contains(password));
  EXPECT_FALSE(messages.contains(password));
  QFile stored(home_.path() + "/prefs.json");
  // The file need not exist if nothing has been stored, and then there is nothing to search.
  if (stored.open(QIODevice::ReadOnly)) {
    EXPECT_FALSE(stored.readAll().contains(password.toUtf8()));
  }
}

TEST_F(AddUserTest, KnownAddressIsSaidToBeThereAlready) {
  auto controller = loaded<DashbordCon>(kList);
  backend_.answerJson(kAdd, QJsonObject{{"status", "fail"}});
  add(*controller, "rep@kestalon.demo");
  ASSERT_TRUE(runUntil([&] { return dialogTexts().contains("already"); }));
  EXPECT_EQ(dialogTexts(), "Attention !! | This email has already been added to the database.");
  // A known address changes nothing in the list, so it isn't fetched again.
  EXPECT_TRUE(backend_.requestsTo(kList).isEmpty());
  // The address stays for correction, where a success empties the field.
  EXPECT_EQ(controller->newUserEmail->text(), "rep@kestalon.demo");
}

}  // namespace
