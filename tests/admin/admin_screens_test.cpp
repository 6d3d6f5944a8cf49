// Both administration screens driven as a user would: the cards, their
// menus and buttons, the search, the status view and pull-to-refresh.
#include <QLineEdit>

#include "admin_fixture.h"
#include "model/design/floating_buttons.h"
#include "model/function/handling_widget.h"
#include "test_limits.h"
#include "widgets/refresh_wrapper.h"

namespace {

// Opens the administration screens by route over a fake backend, drives them with clicks, keys and
// menu choices, and checks both what the cards show and which requests went out. The first load
// starts as a screen opens, so answers meant for it are set beforehand. Actions finish
// asynchronously: runUntil waits for a visible outcome or for the list request that follows an
// action, and only then are the recorded fields compared. Clearing the recorded requests between
// steps makes the next count start from zero.
constexpr const char* kDelete = "/API/dashbord/deleteuser.php";

using AdminScreensTest = AdminTest;

// Gives an empty text while there is no status view or no picture in it, so it can be polled
// before a load has ended.
QString pictureOf(UsersPanel* panel) {
  QWidget* view = panel->status()->statusView();
  QWidget* picture = view ? view->findChild<QWidget*>("statusPicture") : nullptr;
  return picture ? picture->property("resource").toString() : QString();
}

TEST_F(AdminScreensTest, CardsMenusAndThePendingCardsDeleteButton) {
  QJsonObject rana = rep(7, "Rana Haddad", "Medical Rep.", 1, "", "rana7.jpg");
  rana.insert("users_hiring", " ");  // members nobody filled in come as blank texts
  rana.insert("users_adress", "Basra");
  answerList(kList, {pending(9, "new.rep@kestalon.demo", "new9.jpg"), rana,
                     rep(8, "Omar Saleh", "Manager", 0, "النجف", "omar8.jpg")});
  auto* view = openScreen<DashbordView>("/DashbordView");
  UsersPanel* panel = view->panel();
  ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 3; }));
  EXPECT_EQ(panel->status()->statusRequest(), StatusRequest::success);
  EXPECT_TRUE(panel->searchField()->isVisible());
  EXPECT_TRUE(view->addButton()->isVisible());

  // Cards keep the order of the answer: the pending user first, the two named ones after.
  const UserCard pendingCard = panel->delegate()->cardAt(panel->model()->index(0));
  // A user without a name gets a delete button in place of the menu, and two rows where the named
  // cards have five.
  EXPECT_EQ(pendingCard.button, UserCard::Button::deleteUser);
  ASSERT_EQ(pendingCard.rows.size(), 2);
  EXPECT_EQ(pendingCard.rows[0].text, "new.rep@kestalon.demo");
  EXPECT_EQ(pendingCard.rows[1].text, "Waiting for user update");
  const UserCard omar = panel->delegate()->cardAt(panel->model()->index(2));
  // The flag follows the approval of 0 in this user's row.
  EXPECT_TRUE(omar.deactivated);
  QStringList omarRows;
  for (const auto& row : omar.rows) {
    omarRows << row.text;
  }
  EXPECT_EQ(omarRows, QStringList({"Omar Saleh", "النجف", "Manager", "No info", "No info"}));
  QStringList ranaRows;
  for (const auto& row : panel->delegate()->cardAt(panel->model()->index(1)).rows) {
    ranaRows << row.text;
  }
  // A blank text counts as missing just as an empty one does: the rows nobody filled in read "No
  // info", while the address given above appears in the fourth row.
  EXPECT_EQ(ranaRows, QStringList({"Rana Haddad", "No info", "Medical Rep.", "Basra", "No info"}));

  // Omar's menu: a deactivated Manager.
  ASSERT_TRUE(clickCardButton(panel, "Omar Saleh"));
  ASSERT_TRUE(runUntil([&] { return panel->menu()->isVisible(); }));
  EXPECT_EQ(menuEntries(panel),
            QStringList({"Active", "Upgrade to Team leader", "Upgrade to Supervisor",
                         "Upgrade to MSL", "Upgrade to MSL Junior", "Upgrade to H.R.",
                         "Downgrade to M.R.", "Update Zone", "Delete"}));
  ASSERT_TRUE(chooseInMenu(panel, "Delete"));
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Are you sure to delete Omar Saleh?");
  // This dialog is confirmed by the button named dialogCancel, while the upgrade dialog of the
  // next test is confirmed by dialogOk.
  ASSERT_TRUE(pressInDialog("dialogCancel"));  // "Yes"
  // Opening the screen made the first list request; the second is the reload after the deletion.
  // The checks below rely on the delete and its notification being on record by then.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kList).size() == 2; }));
  EXPECT_EQ(sentTo(kDelete),
            QList<Fields>({{{"dbName", "users"}, {"id", "8"}, {"imagename", "omar8.jpg"}}}));
  EXPECT_EQ(notifications(),
            QList<Fields>({notification("Account Deleted", "Your account has been deleted", "8")}));
  // This dialog must go before the next card is clicked, because the wait for isDialogOnTop would
  // otherwise be met at once by the old one.
  navigator_->back();  // the success dialog
  // From here on a single list request means the reload after the second deletion.
  backend_.clearRequests();

  // The pending card asks with its address and deletes its own photo.
  ASSERT_TRUE(clickCardButton(panel, "new.rep@kestalon.demo"));
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Are you sure to delete new.rep@kestalon.demo?");
  ASSERT_TRUE(pressInDialog("dialogCancel"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kList).size() == 1; }));
  EXPECT_EQ(sentTo(kDelete),
            QList<Fields>({{{"dbName", "users"}, {"id", "9"}, {"imagename", "new9.jpg"}}}));
}

TEST_F(AdminScreensTest, MenuEntryRunsForTheCardsUser) {
  // The action is run on the second card, so an id of "8" proves that the clicked card's user was
  // taken and not simply the first one.
  answerList(kList, {rep(7, "Rana Haddad", "Medical Rep.", 1), rep(8, "Omar Saleh", "MSL", 1)});
  auto* view = openScreen<DashbordView>("/DashbordView");
  UsersPanel* panel = view->panel();
  ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 2; }));
  ASSERT_TRUE(clickCardButton(panel, "Omar Saleh"));
  ASSERT_TRUE(runUntil([&] { return panel->menu()->isVisible(); }));
  // The user is an approved MSL, so the entries for the position and the state already held are
  // both missing.
  EXPECT_FALSE(menuEntries(panel).contains("Upgrade to MSL"));
  EXPECT_FALSE(menuEntries(panel).contains("Active"));
  ASSERT_TRUE(chooseInMenu(panel, "Upgrade to H.R."));
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_EQ(dialogTexts(), "Are you sure to upgrade (Omar Saleh) to H.R.");
  ASSERT_TRUE(pressInDialog("dialogOk"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kList).size() == 2; }));
  // The new position goes out together with its rule number, here "2" for "H.R.".
  EXPECT_EQ(
      sentTo("/API/dashbord/upgrade.php"),
      QList<Fields>({{{"dbName", "users"}, {"id", "8"}, {"position", "H.R."}, {"rule", "2"}}}));
}

TEST_F(AdminScreensTest, SearchFieldFiltersTheCards) {
  // The pending user's address begins with the text typed below but must not be found by it.
  answerList(kList, {rep(7, "Rana Haddad", "Medical Rep.", 1), pending(9, "omar@kestalon.demo"),
                     rep(8, "Omar Saleh", "MSL", 1)});
  auto* view = openScreen<DashbordView>("/DashbordView");
  UsersPanel* panel = view->panel();
  ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 3; }));
  // Typing goes through the real line edit, and the list is expected to be narrowed as soon as the
  // keys are handled, without a wait.
  QTest::keyClicks(panel->searchField()->lineEdit(), "OMA");
  ASSERT_EQ(panel->model()->rowCount(), 1);
  EXPECT_EQ(panel->model()->index(0).data().toString(), "Omar Saleh");
  // Selecting everything and deleting it empties the field, which must bring back all three cards,
  // the pending one included.
  QTest::keyClick(panel->searchField()->lineEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(panel->searchField()->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(panel->model()->rowCount(), 3);
}

TEST_F(AdminScreensTest, FirstLoadWaitsThenShowsItsOutcomeAndPullingReloads) {
  // The stalled answer comes last: only it runs under the short limits, which a delayed
  // answer could pass on a busy machine.
  const struct {
    // An empty list and a "fail" status share one picture. A server error and a row that cannot be
    // read, here with a text as users_id, share another.
    FakeBackend::Answer answer;
    const char* picture;
  } cases[] = {
      {{200, R"({"status":"success","data":[]})"}, ":/assets/img/No_data.png"},
      {{200, R"({"status":"fail"})"}, ":/assets/img/No_data.png"},
      {{500, "{}"}, ":/assets/img/error.png"},
      {{200, R"({"status":"success","data":[{"users_id":"x"}]})"}, ":/assets/img/error.png"},
      {stalled(), ":/assets/img/timeout.png"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.picture);
    FakeBackend::Answer delayed = each.answer;
    const bool stall = each.answer.behaviour == FakeBackend::Behaviour::stall;
    if (stall) {
      shortLimits();
    } else {
      generousLimits();
    }
    // The delay holds the answer back long enough for the loading state to be seen below. A
    // stalled answer needs none, since it stays in that state until the limit ends it.
    delayed.delayMs = stall ? 0 : 150;
    // The queued answer serves the first load only; the pull further down gets the standing answer
    // again.
    backend_.enqueue(kList, delayed);
    auto* view = openScreen<DashbordView>("/DashbordView");
    UsersPanel* panel = view->panel();
    EXPECT_EQ(panel->status()->statusRequest(), StatusRequest::loading);
    // While nothing has been loaded there is nothing to search, so the field stays hidden.
    EXPECT_FALSE(panel->searchField()->isVisible());
    ASSERT_TRUE(runUntil([&] { return pictureOf(panel) == each.picture; }))
        << pictureOf(panel).toStdString();
    // The standing answer has one user: pulling shows it.
    generousLimits();
    // The limits are widened before this call, so the reload after the stalled case does not run
    // under the short ones.
    EXPECT_TRUE(panel->refresher()->refresh());
    ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 1; }));
    EXPECT_EQ(panel->status()->statusRequest(), StatusRequest::success);
    // Leaving for the home page lets the next case open the screen anew and start from a first
    // load.
    navigator_->replaceAll("/home");
    runFor(20);
  }
}

TEST_F(AdminScreensTest, FailedReloadKeepsTheList) {
  auto* view = openScreen<DashbordView>("/DashbordView");
  UsersPanel* panel = view->panel();
  ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 1; }));
  // Queued only after the list has been shown, so that the reload meets the error and not the
  // first load.
  backend_.enqueue(kList, {500, "{}"});
  EXPECT_TRUE(panel->refresher()->refresh());
  // With a list on screen the error comes as a short message. The same answer to a first load
  // gives the error picture instead, as the cases of the test above show.
  ASSERT_TRUE(runUntil([&] { return snackMessage() == "Server error. Please try again later."; }));
  EXPECT_EQ(panel->model()->rowCount(), 1);
  // The status must stay at success, or the status view would take the place of the cards that
  // were kept.
  EXPECT_EQ(panel->status()->statusRequest(), StatusRequest::success);
}

TEST_F(AdminScreensTest, LeadersScreenShowsEveryUserAlikeWithTwoEntries) {
  answerList(kMiniList,
             {pending(9, "new.rep@kestalon.demo"), rep(7, "Rana Haddad", "Medical Rep.", 1)});
  auto* view = openScreen<MiniDashbordView>("/MiniDashbordView");
  UsersPanel* panel = view->panel();
  ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 2; }));
  EXPECT_EQ(sentTo(kMiniList),
            QList<Fields>({{{"dbName", "users"}, {"zone", "البصرة,النجف"}, {"co", "DemoPharma"}}}));
  // There is no floating button to add users here, unlike on the other screen.
  EXPECT_EQ(view->findChildren<CustomFloatingButton*>().size(), 0);
  const UserCard unnamed = panel->delegate()->cardAt(panel->model()->index(0));
  // On this screen a user without a name gets the same menu button and the same five rows as the
  // others. The name row reads "No info" and not the address.
  EXPECT_EQ(unnamed.button, UserCard::Button::menu);
  ASSERT_EQ(unnamed.rows.size(), 5);
  EXPECT_EQ(unnamed.rows[0].text, "No info");
  EXPECT_EQ(unnamed.rows[1].text, "No info");
  EXPECT_EQ(panel->delegate()->cardAt(panel->model()->index(1)).rows[1].text, "البصرة");

  ASSERT_TRUE(clickCardButton(panel, "Rana Haddad"));
  ASSERT_TRUE(runUntil([&] { return panel->menu()->isVisible(); }));
  // The user is approved, so only the other state is on offer.
  EXPECT_EQ(menuEntries(panel), QStringList({"Deactive"}));
  backend_.clearRequests();
  ASSERT_TRUE(chooseInMenu(panel, "Deactive"));
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kMiniList).size() == 1; }));
  // The order matters: first the change, then the message to the user, and the reload last, so the
  // list asked for already reflects the change.
  EXPECT_EQ(paths(), QStringList({"/API/dashbord/deactive.php", kSend, kMiniList}));
  EXPECT_EQ(sentTo("/API/dashbord/deactive.php"),
            QList<Fields>({{{"dbName", "users"}, {"id", "7"}}}));
}

TEST_F(AdminScreensTest, LeaderWithoutUsersSeesTheEmptyPicture) {
  answerList(kMiniList, {});
  auto* view = openScreen<MiniDashbordView>("/MiniDashbordView");
  // Waiting for just any picture, and comparing afterwards, makes a wrong one show up by its name
  // instead of as a bare timeout.
  ASSERT_TRUE(runUntil([&] { return !pictureOf(view->panel()).isEmpty(); }));
  EXPECT_EQ(pictureOf(view->panel()), ":/assets/img/No_data.png");
  // The answer itself is a success, but a list without users ends in the fail status.
  EXPECT_EQ(view->panel()->status()->statusRequest(), StatusRequest::fail);
}

TEST_F(AdminScreensTest, SecretsOfTheAnswerAreNowhereOnScreen) {
  QJsonObject row = rep(7, "Rana Haddad", "Medical Rep.", 1);
  row.insert("users_password", "Secret-Pass-1");
  // The code is a number in the answer and is looked for as text below, so it would be found in
  // either form.
  row.insert("users_otp", 48213);
  row.insert("users_token", "push-token-xyz");
  answerList(kList, {row});
  answerList(kMiniList, {row});
  for (const QString route : {"/DashbordView", "/MiniDashbordView"}) {
    detach(navigator_->open(route));
    auto* panel = navigator_->topPage()->findChild<UsersPanel*>();
    ASSERT_TRUE(runUntil([&] { return panel->model()->rowCount() == 1; }));
    QStringList texts;
    const QModelIndex index = panel->model()->index(0);
    // Goes through the model's standard roles and the first eight custom ones, not only the
    // displayed text, because a value could be held in a role that no card draws.
    for (int role = 0; role < Qt::UserRole + 8; ++role) {
      texts << index.data(role).toString();
    }
    for (const auto& each : panel->delegate()->cardAt(index).rows) {
      texts << each.text;
    }
    // Tool tips and labels are gathered from the whole page, so text outside the cards is covered
    // as well.
    for (QWidget* widget : navigator_->topPage()->findChildren<QWidget*>()) {
      texts << widget->toolTip();
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        texts << label->text();
      }
    }
    const QString all = texts.join('\n');
    // Proves that the gathering does pick up the card's text. Without this the checks below would
    // also pass on an empty collection.
    EXPECT_TRUE(all.contains("Rana Haddad"));
    for (const char* secret : {"Secret-Pass-1", "48213", "push-token-xyz"}) {
      EXPECT_FALSE(all.contains(secret)) << secret;
    }
    navigator_->replaceAll("/home");
  }
}

}  // namespace
