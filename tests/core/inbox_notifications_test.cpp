// The notification inbox: merging, read flags, deletion, the bell count and
// the ages shown under the items.
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "await.h"
#include "control/notification/notification_con.h"
#include "requests_fixture.h"
#include "vesko/vesko.h"
#include "wait.h"

namespace {

// Drives the inbox controller through fetches, deletions and read marks, and compares three
// things: its list in memory, the box it writes to and the request it sends. A fetch merges the
// answer into what is already stored, leaving out identifiers recorded as deleted. Tests that look
// at persistence read the box directly or load it into a second controller. The last test needs no
// fixture and checks the age texts against a fixed time.
const QString kFetch = "/API/notification/fetch_notifications.php";
const QString kTime = "2026-12-01 08:00:00";

// All rows carry the same timestamp, so the order the tests expect cannot come from the time of an
// item.
QJsonObject row(int id, const QString& title = "t") {
  return QJsonObject{{"notification_id", id},
                     {"notification_timestamp", "2026-12-02 10:00:00"},
                     {"notification_title", title},
                     {"notification_body", "body"},
                     {"notification_topic", "DemoPharma"},
                     {"notification_content", "content"},
                     {"notification_type", "none"},
                     {"notification_page", "none"}};
}

class InboxTest : public RequestsTest {
 protected:
  // The box is opened before the controller is made, and the stored values are later read through
  // box, not openBox. The company, the topic list and timeEnter are what a fetch sends as dbName,
  // topic and time.
  void SetUp() override {
    RequestsTest::SetUp();
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    vesko::Vesko().openBox<vesko::Value>("notifications");
    prefs().setString("company", "DemoPharma");
    prefs().setString("timeEnter", kTime);
    prefs().setStringList("topicList", {"DemoPharma", "user7"});
    inbox_ = std::make_shared<NotificationController>();
  }
  // The controller is released before its box is deleted from disk.
  void TearDown() override {
    inbox_.reset();
    vesko::Vesko().deleteBoxFromDisk("notifications");
    RequestsTest::TearDown();
  }

  // Sets the answer for the fetches that follow. A test calls it again to change what the backend
  // returns next.
  void answer(const QJsonArray& rows) {
    backend_.answerJson(kFetch, QJsonObject{{"status", "success"}, {"data", rows}});
  }
  void fetch() { awaitTask(inbox_->fetchNotifications()); }
  QList<qint64> shownIds() const {
    QList<qint64> ids;
    for (const auto& item : inbox_->notifications) {
      ids << item.notificationId;
    }
    return ids;
  }
  static vesko::Value stored() {
    return vesko::Vesko().box<vesko::Value>("notifications")->get("notifications");
  }

  std::shared_ptr<NotificationController> inbox_;
};

TEST_F(InboxTest, NewItemsComeFirstAndStoredItemsKeepTheirReadFlag) {
  answer({row(1, "first")});
  fetch();
  inbox_->markAsRead("1");

  answer({row(3), row(1, "changed"), row(2)});
  fetch();
  // Item 1 was stored already, so it keeps its title "first" and its read flag although the answer
  // says "changed". Items 3 and 2 are new and go before it in the order of the answer, giving 3,
  // 2, 1 with two unread.
  EXPECT_EQ(shownIds(), (QList<qint64>{3, 2, 1}));
  EXPECT_TRUE(inbox_->notifications.last().isRead);
  EXPECT_EQ(inbox_->notifications.last().notificationTitle, "first");
  EXPECT_EQ(inbox_->unreadCount(), 2);
  EXPECT_FALSE(inbox_->isLoading);

  // What a new controller finds in the box.
  auto next = std::make_shared<NotificationController>();
  awaitTask(next->loadStored());
  EXPECT_EQ(next->notifications.size(), 3);
  EXPECT_TRUE(next->notifications.last().isRead);

  const auto sent = backend_.requestsTo(kFetch).first().formFields();
  // The two topics travel as one field, joined by a comma.
  EXPECT_EQ(sent, (QList<QPair<QString, QString>>{
                      {"dbName", "DemoPharma"}, {"topic", "DemoPharma,user7"}, {"time", kTime}}));
}

TEST_F(InboxTest, DeletingAnUnknownIdentifierChangesNothing) {
  answer({row(1)});
  fetch();
  const vesko::Value before = stored();
  awaitTask(inbox_->deleteNotification("99"));
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));
  EXPECT_EQ(prefs().getString("timeEnter"), kTime);
}

TEST_F(InboxTest, DeletedItemStaysGoneWhileOneSentBeforeTheDeletionArrives) {
  answer({row(1)});
  fetch();
  awaitTask(inbox_->deleteNotification("1"));
  EXPECT_TRUE(inbox_->notifications.isEmpty());
  EXPECT_EQ(inbox_->unreadCount(), 0);

  // Sent between the first fetch and the deletion: the backend still has both.
  answer({row(2), row(1)});
  fetch();
  // The answer still holds item 1, but its deletion was recorded, so only item 2 is added.
  EXPECT_EQ(shownIds(), (QList<qint64>{2}));
  // A deletion must not move timeEnter forward. The next request would then ask from a later time
  // and could miss item 2, which was sent before the deletion.
  EXPECT_EQ(prefs().getString("timeEnter"), kTime);
  EXPECT_EQ(backend_.requestsTo(kFetch).last().formFields().last().second, kTime);
}

TEST_F(InboxTest, DeletedIdentifiersAreForgottenWhenTheBackendNoLongerReturnsThem) {
  // Reads the recorded deletions straight from the box. A missing key, or a value that is not an
  // integer list, counts as no deletions.
  auto deleted = [] {
    const vesko::Value stored =
        vesko::Vesko().box<vesko::Value>("notifications")->get("deletedNotifications");
    const auto* ids = stored.getIf<vesko::IntList>();
    return ids ? *ids : vesko::IntList{};
  };
  answer({row(1), row(2)});
  fetch();
  awaitTask(inbox_->deleteNotification("1"));
  awaitTask(inbox_->deleteNotification("2"));
  EXPECT_EQ(deleted(), (vesko::IntList{1, 2}));

  answer({row(3), row(2)});  // the backend dropped 1
  fetch();
  // Item 1 is absent from the answer, so its record is dropped. Item 2 is still returned, so its
  // record must stay or the item would reappear.
  EXPECT_EQ(deleted(), (vesko::IntList{2}));
  EXPECT_EQ(shownIds(), (QList<qint64>{3}));

  answer({});  // an empty answer may be a failed fetch: it forgets nothing
  fetch();
  EXPECT_EQ(deleted(), (vesko::IntList{2}));
}

TEST_F(InboxTest, FailedFetchKeepsTheStoredItems) {
  answer({row(1)});
  fetch();
  const vesko::Value before = stored();

  // A row that cannot be read makes the answer unreadable: told, nothing kept.
  backend_.answerJson(kFetch, QJsonObject{{"status", "success"},
                                          {"data", QJsonArray{row(2), QJsonObject{{"x", 1}}}}});
  // The fetch reports the failure by a snackbar and does not throw. Row 2 is readable but is
  // discarded along with the bad row, so an answer is taken whole or not at all.
  fetch();
  EXPECT_EQ(snackMessage(), "An unexpected error occurred. Please try again later.");
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));
  EXPECT_FALSE(inbox_->isLoading);
  // Removes the first message, so the next check can only see the one from the connection failure.
  OverlayHost::instance().clear();

  DeploymentSettings::instance().setApiBase(QString("http://127.0.0.1:%1").arg(closedPort()));
  fetch();
  EXPECT_EQ(snackMessage(), "No internet connection. Please check your connection and try again.");
  EXPECT_EQ(shownIds(), (QList<qint64>{1}));
  EXPECT_FALSE(inbox_->isLoading);
}

// The box follows a change even when the controller goes before its write is done, and a
// merge of a long answer keeps every stored item and its flag.
TEST_F(InboxTest, AChangeIsStoredAfterItsControllerWent) {
  QJsonArray rows;
  for (int id = 3000; id >= 1; --id) {
    rows.append(row(id));
  }
  answer(rows);
  fetch();
  inbox_->markAsRead("2");
  // The controller is dropped straight after the change, without waiting for its write.
  inbox_.reset();
  // Collects the identifiers of read items from the box itself, since no controller exists at this
  // point. An item without the isRead key counts as unread.
  const auto readIds = [] {
    QList<qint64> ids;
    const vesko::Value items = stored();
    for (const vesko::Value& item : items.as<vesko::List>()) {
      const vesko::Value* read = item.as<vesko::Map>().find(vesko::Value("isRead"));
      if (read && read->as<bool>()) {
        ids << item.as<vesko::Map>().find(vesko::Value("notification_id"))->as<std::int64_t>();
      }
    }
    return ids;
  };
  // Polls because the write may finish later. Exactly one identifier must turn up, so no other
  // item may have gained the flag.
  EXPECT_TRUE(runUntil([&] { return readIds() == QList<qint64>{2}; }));

  inbox_ = std::make_shared<NotificationController>();
  awaitTask(inbox_->loadStored());
  answer({row(3001), row(2)});
  fetch();
  // Item 3001 is new and item 2 is already stored, so 3000 items become 3001. Item 2 keeps its
  // read flag, which leaves 3000 unread.
  ASSERT_EQ(inbox_->notifications.size(), 3001);
  EXPECT_EQ(inbox_->notifications.first().notificationId, 3001);
  EXPECT_EQ(inbox_->unreadCount(), 3000);
  EXPECT_EQ(stored().as<vesko::List>().size(), 3001u);
}

TEST_F(InboxTest, BellCountFollowsMarkingRead) {
  answer({row(1), row(2)});
  fetch();
  EXPECT_EQ(inbox_->unreadCount(), 2);
  inbox_->markAsRead("1");
  EXPECT_EQ(inbox_->unreadCount(), 1);
  // Marking the same item twice must not lower the count twice: it goes from 2 to 1 and stays
  // there.
  inbox_->markAsRead("1");
  EXPECT_EQ(inbox_->unreadCount(), 1);
}

TEST(InboxTimeAgo, WholeUnitsTruncated) {
  const QDateTime now(QDate(2026, 12, 15), QTime(12, 0, 0));
  // Units are cut off, not rounded: 90 seconds give 1 minute, and 29 days give 4 weeks. A time in
  // the future, written as a negative age, counts as 0 seconds. At 364 days the text is still 12
  // months, and at 365 it becomes 1 year. The unit stays plural even for one.
  const struct {
    qint64 secondsAgo;
    const char* text;
  } cases[] = {
      {0, "0 seconds ago"},         {59, "59 seconds ago"},         {-5, "0 seconds ago"},
      {-58345, "0 seconds ago"},    {90, "1 minutes ago"},          {3599, "59 minutes ago"},
      {3600, "1 hours ago"},        {86399, "23 hours ago"},        {86400, "1 days ago"},
      {6 * 86400, "6 days ago"},    {8 * 86400, "1 weeks ago"},     {29 * 86400, "4 weeks ago"},
      {45 * 86400, "1 months ago"}, {364 * 86400, "12 months ago"}, {365 * 86400, "1 years ago"},
      {400 * 86400, "1 years ago"}, {800 * 86400, "2 years ago"},
  };
  for (const auto& c : cases) {
    const QString stamp = now.addSecs(-c.secondsAgo).toString("yyyy-MM-dd HH:mm:ss");
    EXPECT_EQ(NotificationController::formatTimeAgo(stamp, now), c.text) << c.secondsAgo;
  }
}

}  // namespace
