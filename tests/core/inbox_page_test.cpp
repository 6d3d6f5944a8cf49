// The inbox screen: cards, deletion, the dialog of a tapped item.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QToolButton>

#include "await.h"
#include "control/notification/notification_con.h"
#include "model/design/my_app_bar.h"
#include "requests_fixture.h"
#include "vesko/vesko.h"
#include "view/notification/notification_card.h"
#include "view/notification/notification_page.h"
#include "widgets/card_list.h"

namespace {

// Shows the real inbox page over a controller filled from the fake backend, and works it with
// mouse clicks. The controller is registered in the services and fetched into before a page is
// built, and the test keeps a pointer to the same one, so a click on the page can be checked
// through the unread count. Changes reach the cards with a delay, so the tests poll for the new
// state after a click.
QJsonObject pageRow(int id, const QString& title) {
  return QJsonObject{{"notification_id", id},
                     {"notification_timestamp", "2026-12-02 10:00:00"},
                     {"notification_title", title},
                     {"notification_body", "the body"},
                     {"notification_topic", "DemoPharma"},
                     {"notification_content", "the content"},
                     {"notification_type", "none"},
                     {"notification_page", "none"}};
}

class InboxPageTest : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    vesko::Vesko().openBox<vesko::Value>("notifications");
    prefs().setString("timeEnter", "2026-12-01 08:00:00");
    prefs().setStringList("topicList", {"DemoPharma"});
    backend_.answerJson("/API/notification/fetch_notifications.php",
                        QJsonObject{{"status", "success"},
                                    {"data", QJsonArray{pageRow(1, "One"), pageRow(2, "Two")}}});
    // The page's constructor is given no controller, so the one to be shown has to be registered
    // here first.
    inbox_ = Services::instance().put(std::make_shared<NotificationController>());
    awaitTask(inbox_->fetchNotifications());
  }
  // Services was given the controller too, so resetting this pointer need not destroy it. The box
  // is deleted only after the base fixture has been torn down.
  void TearDown() override {
    inbox_.reset();
    RequestsTest::TearDown();
    vesko::Vesko().deleteBoxFromDisk("notifications");
  }

  std::shared_ptr<NotificationController> inbox_;
};

TEST_F(InboxPageTest, CardsDeleteAndDialog) {
  NotificationPage page;
  page.resize(600, 800);
  page.show();
  // The cards of the rows on show, in order.
  auto cards = [&] {
    QList<NotificationCard*> shown;
    for (int row = 0; row < page.list()->count(); ++row) {
      // The list is asked afresh on every call, so no card pointer is kept across a change. Rows
      // without a notification card are skipped.
      if (auto* card = qobject_cast<NotificationCard*>(page.list()->cardForRow(row))) {
        shown << card;
      }
    }
    return shown;
  };
  ASSERT_EQ(cards().size(), 2);
  // The app bar lies against the top and both sides, as on every screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  auto* bar = page.findChild<MyAppBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, page.width(), bar->height()));
  EXPECT_EQ(cards().first()->findChildren<QWidget*>("bellUnread").size(), 1);

  QTest::mouseClick(cards().first()->findChild<QToolButton*>("deleteNotification"), Qt::LeftButton);
  // Deleting the first card, "One", leaves "Two", and the unread count falls from 2 to 1.
  ASSERT_TRUE(runUntil([&] { return cards().size() == 1; }));
  EXPECT_EQ(inbox_->unreadCount(), 1);

  QTest::mouseClick(cards().first(), Qt::LeftButton, {}, QPoint(20, 10));
  ASSERT_TRUE(runUntil([&] { return navigator_->isDialogOnTop(); }));
  EXPECT_TRUE(dialogTexts().contains("Two | the body | the content"))
      << dialogTexts().toStdString();
  // Opening the dialog is what marks the item as read; nothing in the dialog has been pressed yet.
  EXPECT_EQ(inbox_->unreadCount(), 0);
  // The card must lose its unread mark as well. The size is tested first, so first() is not called
  // on an empty list while the cards are being replaced.
  ASSERT_TRUE(runUntil(
      [&] { return cards().size() == 1 && !cards().first()->findChild<QWidget*>("bellUnread"); }));
}

TEST_F(InboxPageTest, EmptyInboxSaysSo) {
  // Both items are deleted through the controller before the page exists, so the page has to start
  // out empty.
  awaitTask(inbox_->deleteNotification("1"));
  awaitTask(inbox_->deleteNotification("2"));
  NotificationPage page;
  page.show();
  auto* empty = page.findChild<QLabel*>("noNotifications");
  ASSERT_NE(empty, nullptr);
  // A Qt label counts as visible only when its parents are shown, which is why the page is shown
  // before this check.
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), "No Notifications Yet");
}

}  // namespace
