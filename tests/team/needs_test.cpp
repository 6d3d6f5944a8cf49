// The needs requests: which list a position asks for and how it shows, the
// addressee of a reminder, and what "Done" and "Reminder" say for each answer.
#include <QScrollBar>

#include "control/needs/needs_request_con.h"
#include "model/design/button_download.h"
#include "model/function/handling_widget.h"
#include "services/time_limits.h"
#include "team_fixture.h"
#include "theme_shots.h"
#include "view/needs/needs_card.h"
#include "view/needs/needs_requset_view.h"
#include "widgets/card_list.h"
#include "widgets/elided_label.h"

namespace {

// The endpoint a page asks tells the tests which role it took: this one is queried by userName for
// a representative, the next by userID for other positions.
constexpr const char* kNeedsMine = "/API/needs/new_needs_for_user.php";
constexpr const char* kNeedsForMe = "/API/needs/new_needs.php";
constexpr const char* kNeedsDone = "/API/needs/needsupdate.php";

// The fixed fields feed the literals expected below: a representative's card takes its title from
// notification_page, another position's card from notification_body, and 2025-03-05 shows as
// 5/3/2025, day first without leading zeros.
QJsonObject needRow(int id, const QString& topic = "user3") {
  return QJsonObject{{"notification_id", id},
                     {"notification_timestamp", "2025-03-05 10:30:00"},
                     {"notification_title", "New Request"},
                     {"notification_body", "Help request By Rana Haddad"},
                     {"notification_topic", topic},
                     {"notification_content", "The clinic asks for a joint visit"},
                     {"notification_type", "need"},
                     {"notification_page", "Team leader, Layla Karim"}};
}

class NeedsTest : public TeamTest {
 protected:
  // Returns once the first load has left the loading state, so a caller can read the final status
  // at once. A time-out is recorded as a failure but the view is still returned. Cards are waited
  // for separately through card().
  NeedsRequsetView* openNeeds() {
    auto* view = open<NeedsRequsetView>("/NeedsRequsetView");
    EXPECT_TRUE(runUntil([&] { return view->body()->statusRequest() != StatusRequest::loading; }));
    return view;
  }
  // The cast is unchecked, so the list must hold NeedsCard widgets. A row without a card gives
  // null, which lets callers poll until it appears.
  static NeedsCard* card(NeedsRequsetView* view, int row) {
    return static_cast<NeedsCard*>(view->list()->cardForRow(row));
  }
};

TEST_F(NeedsTest, OnlyTheExactPositionIsARepresentative) {
  struct PositionCase {
    const char* position;
    const char* endpoint;
    const char* body;
    const char* title;
    const char* button;
  };
  // The match covers letter case and the final dot: "medical rep." and "Medical Rep" both get the
  // other list and "Done".
  const PositionCase cases[] = {
      {"Medical Rep.", kNeedsMine, "dbName=DemoPharma&userName=Rana Haddad",
       "Request for:\nTeam leader, Layla Karim", "Reminder"},
      {"medical rep.", kNeedsForMe, "dbName=DemoPharma&userID=user15",
       "Help request By Rana Haddad", "Done"},
      {"Medical Rep", kNeedsForMe, "dbName=DemoPharma&userID=user15", "Help request By Rana Haddad",
       "Done"},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.position);
    // Without this, the third case would also find the second one's request, since both use the
    // same endpoint, and the single-body comparison would fail.
    backend_.clearRequests();
    // The position has to be stored before the page opens, because it decides which list the first
    // load asks for.
    prefs().setString("position", c.position);
    backend_.answerJson(c.endpoint, answerOf(QJsonArray{needRow(9)}));
    NeedsRequsetView* view = openNeeds();
    EXPECT_EQ(bodiesTo(c.endpoint), QStringList{c.body});
    ASSERT_TRUE(runUntil([&] { return card(view, 0) != nullptr; }));
    EXPECT_EQ(card(view, 0)->titleLabel()->text(), c.title);
    EXPECT_EQ(card(view, 0)->contentLabel()->fullText(), "The clinic asks for a joint visit");
    EXPECT_EQ(card(view, 0)->dayLabel()->text(), "5/3/2025");
    EXPECT_EQ(card(view, 0)->button()->button()->look().text, c.button);
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

TEST_F(NeedsTest, ReminderGoesToTheIdentifierInTheTopic) {
  struct TopicCase {
    const char* topic;
    std::optional<QString> addressee;
  };
  // The first number after "user" wins, with or without a space: "user 42 user7" gives 42, not 7.
  // A topic without a number gives no value at all, which is distinct from an empty string.
  const TopicCase cases[] = {
      {"user42", "42"}, {"user 42 user7", "42"}, {"abc", std::nullopt}, {"user", std::nullopt}};
  for (const TopicCase& c : cases) {
    NeedsModel request;
    request.notificationTopic = c.topic;
    EXPECT_EQ(request.addresseeId(), c.addressee) << c.topic;
  }
}

TEST_F(NeedsTest, ReminderSaysSentOnlyWhenTheBackendTookIt) {
  struct ReminderCase {
    const char* topic;
    int status;
    const char* answer;
    // Counts the reminders that reached the backend, not those it accepted: a "fail" answer and a
    // 500 still count as 1, while "abc" names no addressee and so sends nothing.
    int sent;
    const char* dialog;
    QStringList snackbars;
  };
  const ReminderCase cases[] = {
      {"user42", 200, "success", 1, "Success | Reminder has been successfully sent.", {}},
      {"user42", 200, "fail", 1, "", {"Failed: There are some error, please try again"}},
      {"user42", 500, "", 1, "", {"Failed: Server error. Please try again later."}},
      {"abc", 200, "success", 0, "", {}},
  };
  for (const ReminderCase& c : cases) {
    SCOPED_TRACE(c.topic + std::string(" ") + c.answer);
    backend_.clearRequests();
    backend_.answerJson(kNeedsMine, answerOf(QJsonArray{needRow(9, c.topic)}));
    if (c.status == 200) {
      backend_.answerJson(kSend, statusOnly(c.answer));
    } else {
      backend_.answerStatus(kSend, c.status);
    }
    NeedsRequsetView* view = openNeeds();
    ASSERT_TRUE(runUntil([&] { return card(view, 0) != nullptr; }));
    card(view, 0)->button()->button()->press();
    // The "abc" case shows neither a dialog nor a snackbar, so waiting for one would time out.
    if (c.sent) {
      ASSERT_TRUE(runUntil(
          [&] { return !dialogTexts().isEmpty() || OverlayHost::instance().hasSnackbar(); }));
    }
    // Gives a reminder that should not go out, or a second one, time to show up before the notices
    // are counted.
    runFor(150);
    ASSERT_TRUE(settled());
    const QStringList sent = notices();
    // Stops here on a wrong count, so that sent[0] below is not read from an empty list.
    ASSERT_EQ(sent.size(), c.sent);
    if (c.sent) {
      EXPECT_EQ(sent[0],
                "user42 | Reminder for Help | Rana Haddad is sending you a reminder about help | "
                "The clinic asks for a joint visit");
    }
    EXPECT_EQ(dialogTexts(), c.dialog);
    EXPECT_EQ(takeSnackbars(), c.snackbars);
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

TEST_F(NeedsTest, DoneThanksThenReloadsOrSaysTryAgain) {
  signInAs(kLeader);
  struct DoneCase {
    const char* answer;
    const char* dialog;
    // Includes the load made on opening: success reloads, 1 + 1 = 2, while a failure leaves it at
    // 1.
    int loads;
    QStringList snackbars;
  };
  const DoneCase cases[] = {
      {"success", "Success | Thank you for helping", 2, {}},
      {"fail", "", 1, {"Failed: There are some error, please try again"}},
  };
  for (const DoneCase& c : cases) {
    SCOPED_TRACE(c.answer);
    backend_.clearRequests();
    backend_.answerJson(kNeedsForMe, answerOf(QJsonArray{needRow(9)}));
    backend_.answerJson(kNeedsDone, statusOnly(c.answer));
    NeedsRequsetView* view = openNeeds();
    ASSERT_TRUE(runUntil([&] { return card(view, 0) != nullptr; }));
    // Swapped after the first card is up and before the press, so that just a reload can see the
    // empty list. After "fail" nothing is reloaded and the one card stays.
    backend_.answerJson(kNeedsForMe, answerOf(QJsonArray{}));
    card(view, 0)->button()->button()->press();
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kNeedsDone).size() == 1; }));
    // In the "fail" case the first two conditions already hold before the press, so the message is
    // what ends the wait. After "success" the second load must have finished too.
    ASSERT_TRUE(runUntil([&] {
      return backend_.requestsTo(kNeedsForMe).size() == c.loads &&
             view->body()->statusRequest() == StatusRequest::success &&
             (!dialogTexts().isEmpty() || OverlayHost::instance().hasSnackbar());
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(bodiesTo(kNeedsDone), QStringList{"dbName=DemoPharma&notificationID=9"});
    EXPECT_EQ(dialogTexts(), c.dialog);
    // Checked again once things have settled, to catch a further load that came after the wait
    // ended.
    EXPECT_EQ(backend_.requestsTo(kNeedsForMe).size(), c.loads);
    EXPECT_EQ(view->list()->count(), c.loads == 2 ? 0 : 1);
    // The list emptied by its last "Done" shows the empty-data picture, not a blank page.
    EXPECT_EQ(view->body()->shownStatus(),
              c.loads == 2 ? StatusRequest::fail : StatusRequest::success);
    if (c.loads == 2) {
      ASSERT_NE(view->body()->statusView(), nullptr);
      EXPECT_TRUE(view->body()->statusView()->isVisible());
      EXPECT_FALSE(view->list()->isVisible());
      navigator_->back();  // the "Thank you" dialog
      ASSERT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
      ASSERT_TRUE(settled());
      EXPECT_TRUE(view->body()->statusView()->isVisible());
      saveThemeShots(host_, QStringLiteral("needs_emptied"));
    }
    EXPECT_EQ(takeSnackbars(), c.snackbars);
    EXPECT_TRUE(notices().isEmpty()) << "Done tells nobody";
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

// Cards are handed to other requests as the list scrolls: the busy look
// belongs to the request whose reminder runs, not to the card pressed.
TEST_F(NeedsTest, ARunningRemindersMarkStaysWithItsRequestAcrossAScroll) {
  QJsonArray rows;
  // Topics run from user101 to user140, so row 0 can be recognised by its addressee at the end.
  // Forty rows are meant to outrun the viewport and make the cards change hands.
  for (int id = 1; id <= 40; ++id) {
    rows.append(needRow(id, QString("user%1").arg(100 + id)));
  }
  backend_.answerJson(kNeedsMine, answerOf(rows));
  // The receive limit must exceed the 600 ms delay set below, or the reminder would time out
  // instead of succeeding.
  TimeLimits::current().requestReceiveMs = 3000;  // the fixture puts it back
  // The delay has to outlast both 50 ms scroll pauses and the checks between them, since the
  // reminder must still be running when row 0 returns.
  backend_.answer(kSend, {.body = R"({"status":"success"})", .delayMs = 600});
  NeedsRequsetView* view = openNeeds();
  ASSERT_TRUE(runUntil([&] { return card(view, 0) != nullptr; }));
  const auto running = [&](int row) {
    NeedsCard* shown = card(view, row);
    return shown && shown->button()->button()->state() == BusyButton::State::running;
  };
  // Looks just at rows that have a card now, so an empty result means no such card looks busy, not
  // that the request has ended.
  const auto runningRows = [&] {
    QList<int> busy;
    const auto [first, last] = view->list()->rowsWithCards();
    for (int row = first; row <= last; ++row) {
      if (running(row)) {
        busy << row;
      }
    }
    return busy;
  };
  BusyButton* first = card(view, 0)->button()->button();
  QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kSend).size() == 1; }));
  EXPECT_EQ(runningRows(), QList<int>{0});

  QScrollBar* bar = view->list()->verticalScrollBar();
  bar->setValue(bar->maximum());
  runFor(50);
  // Proves the scroll reached the last of the 40 rows before the busy marks are read.
  ASSERT_EQ(view->list()->rowsWithCards().second, 39);
  EXPECT_EQ(runningRows(), QList<int>{}) << "a reused card shows its own request";
  bar->setValue(0);
  runFor(50);
  // The mark comes back with row 0, so the running state outlived the card's use for another row.
  EXPECT_EQ(runningRows(), QList<int>{0});

  ASSERT_TRUE(runUntil([&] { return !dialogTexts().isEmpty(); }));
  EXPECT_EQ(dialogTexts(), "Success | Reminder has been successfully sent.");
  EXPECT_EQ(runningRows(), QList<int>{});
  // value(0) yields an empty string when nothing was sent, so the comparison fails without an
  // out-of-range read.
  EXPECT_EQ(notices().value(0).section(" | ", 0, 0), "user101");
  ASSERT_TRUE(settled());
}

TEST_F(NeedsTest, UnreadableTimeStampFailsTheList) {
  QJsonObject row = needRow(9);
  // The rest of the row stays valid, so the failed status comes from the time stamp alone although
  // the backend answered normally.
  row["notification_timestamp"] = "yesterday";
  backend_.answerJson(kNeedsMine, answerOf(QJsonArray{row}));
  EXPECT_EQ(openNeeds()->body()->statusRequest(), StatusRequest::fail);
}

}  // namespace
