// Decisions on the leave list: what each role posts for each action, whom it
// notifies and what it says for each answer, on the row the tap was made.
#include <QPlainTextEdit>

#include "control/vacation/vacation_viewcon.h"
#include "model/function/handling_widget.h"
#include "team_fixture.h"
#include "view/vacation/vacation_view.h"
#include "widgets/data_grid.h"

namespace {

// Approvals and refusals both post here, so the number of requests to it tells whether a decision
// was sent at all.
constexpr const char* kLeaveAction = "/API/vacation/action_vacation.php";

// Builds a request that nobody has decided yet. The id, user and days come back in the expected
// texts: id 7 as "vacationID=7", user 21 as the topic "user21", days 3 as "for 3 day".
QJsonObject leaveRequestRow(int id, const QString& name, int user, int days) {
  return QJsonObject{{"vacation_id", id},
                     {"usersname", name},
                     {"vacation_days", days},
                     {"vacation_reason", "Ordinary leave"},
                     {"vacation_from", "2025-3-7"},
                     {"vacation_to", "2025-03-09"},
                     {"user_zone", "البصرة"},
                     {"usersid", user},
                     {"vacation_timestamp", "2025-03-01 09:00:00"},
                     {"vacation_first", "Pending"},
                     {"vacation_second", "Pending"}};
}

// How the server reacts to the posted decision: "success" or "fail" as the status in a JSON
// answer, or for none an HTTP 500 without a usable status.
enum class DecisionAnswer { success, refused, none };

// One row of the table. The list has to be the endpoint that the member's role loads, because
// openAs puts the rows there and the reloads are counted there.
struct DecisionCase {
  const char* name;
  TeamMember member;
  const char* list;
  bool approve;
  DecisionAnswer answer;
  // The whole body, field order included. A leader decides on vacation_first and H.R. on
  // vacation_second.
  const char* posted;
  // In the order they are sent. Empty unless the server accepted the decision, since nobody is
  // told of one that was refused or failed.
  QStringList notices;
  // Counts the load made on opening, so 2 means the list was fetched again after the answer. That
  // happens for "success" and "fail" alike, but not after the 500.
  int listLoads;
  const char* message;  // the dialog's texts, else the snackbar's
};

class LeaveDecisionTest : public TeamTest {
 protected:
  // Signing in and setting the answer come before the page opens, because the role picks the
  // endpoint and the rows are requested on opening. The wait uses EXPECT, as ASSERT cannot be used
  // in a function that returns a value.
  VacationView* openAs(const TeamMember& member, const char* list, const QJsonArray& rows) {
    signInAs(member);
    backend_.answerJson(list, answerOf(rows));
    auto* view = open<VacationView>("/vacationview");
    EXPECT_TRUE(runUntil([&] { return view->body()->statusRequest() == StatusRequest::success; }));
    return view;
  }
  // Taps the name of a shown row; the decision menu, or null.
  static QMenu* tapRow(VacationView* view, int shownRow) {
    tapGridCell(view->grid(), shownRow, view->grid()->source()->columnIndex("usersname"));
    QMenu* menu = nullptr;
    // The result is ignored on purpose: on a timeout the last assignment leaves the menu null, and
    // that null is what tells the caller no menu came.
    runUntil([&] { return (menu = view->decisionMenu()) != nullptr; }, 2000);
    return menu;
  }
  // The menu must not be null. Entries are matched by their exact text, and a text that matches
  // none triggers nothing.
  static void choose(QMenu* menu, const QString& entry) {
    for (QAction* action : menu->actions()) {
      if (action->text() == entry) {
        action->trigger();
      }
    }
    // Triggering an action from code does not close the popup as a click would, so it is closed
    // here.
    menu->close();
  }
  // Types the reason into the refusal dialog and submits it.
  void submitReason(const QString& reason) {
    // The dialog appears some time after the menu choice, so both the dialog and its field are
    // awaited. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(runUntil([&] {
      return navigator_->isDialogOnTop() &&
             navigator_->topPage()->findChild<QPlainTextEdit*>("refuseReason");
    }));
    auto* field = navigator_->topPage()->findChild<QPlainTextEdit*>("refuseReason");
    field->setFocus();
    QTest::keyClicks(field, reason);
    ASSERT_TRUE(pressInDialog("Submit"));
  }
};

// An accepted approval by a leader sends two notices, first to the requester and then to the topic
// DemoPharma2 for the final decision. An accepted H.R. decision is final and sends just the one to
// the requester.
TEST_F(LeaveDecisionTest, EachRoleActionAndAnswer) {
  // Ends in mid-sentence: each case appends the decision, which completes the notice's title, and
  // then the body. Being a QString, it lets the literals be joined with +.
  const QString answerBy = "user21 | Vacation Answer | Your vacation has been ";
  const DecisionCase cases[] = {
      {"leader approves, accepted",
       kLeader,
       "/API/vacation/vacationviewadmin.php",
       true,
       DecisionAnswer::success,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_first&actionDo=Approved By - Layla Karim",
       {answerBy + "Approved By - Layla Karim | Your vacation has been pre-approved by Layla "
                   "Karim, Please waiting for final decision",
        "DemoPharma2 | Vacation Request | New vacation has been requested | Ali Hassan has "
        "requested a new vacation for 3 day. Please review this request and approve/deny it in "
        "the vacation section. Note its pre-approved by - Layla Karim"},
       2,
       "Success | The vacation request has been approved"},
      {"leader approves, refused",
       kLeader,
       "/API/vacation/vacationviewadmin.php",
       true,
       DecisionAnswer::refused,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_first&actionDo=Approved By - Layla Karim",
       {},
       2,
       "Attention !!: The vacation request already has been approved."},
      {"leader approves, unanswered",
       kLeader,
       "/API/vacation/vacationviewadmin.php",
       true,
       DecisionAnswer::none,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_first&actionDo=Approved By - Layla Karim",
       {},
       1,
       "Failed: Server error. Please try again later."},
      {"H.R. approves, accepted",
       kHumanResources,
       "/API/vacation/vacation_view_by_zone.php",
       true,
       DecisionAnswer::success,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_second&actionDo=Approved By - Sara Nouri",
       {answerBy + "Approved By - Sara Nouri | Your vacation has been Approved By - Sara Nouri, "
                   "This is the final decision. Have fun on your vacation!"},
       2,
       "Success | The vacation request has been approved"},
      {"H.R. refuses, accepted",
       kHumanResources,
       "/API/vacation/vacation_view_by_zone.php",
       false,
       DecisionAnswer::success,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_second&actionDo=Refused By - Sara Nouri",
       {answerBy + "Refused By - Sara Nouri | Your vacation has been Refused By - Sara Nouri for "
                   "the following reason: Busy season"},
       2,
       "Success | The vacation request has been refused"},
      {"leader refuses, refused",
       kLeader,
       "/API/vacation/vacationviewadmin.php",
       false,
       DecisionAnswer::refused,
       "dbName=DemoPharma&vacationID=7&actionOn=vacation_first&actionDo=Refused By - Layla Karim",
       {},
       2,
       "Attention !!: The vacation request already has been refused."},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The checks below count requests and compare whole lists of bodies, so those of the previous
    // case must not remain.
    backend_.clearRequests();
    VacationView* view = openAs(c.member, c.list, {leaveRequestRow(7, "Ali Hassan", 21, 3)});
    // The answer is in place before the row is tapped, so the post cannot overtake it.
    switch (c.answer) {
      case DecisionAnswer::success:
        backend_.answerJson(kLeaveAction, statusOnly("success"));
        break;
      case DecisionAnswer::refused:
        backend_.answerJson(kLeaveAction, statusOnly("fail"));
        break;
      case DecisionAnswer::none:
        backend_.answerStatus(kLeaveAction, 500);
        break;
    }
    QMenu* menu = tapRow(view, 0);
    ASSERT_NE(menu, nullptr);
    choose(menu, c.approve ? "Approve" : "Refuse");
    // Only a refusal asks for a reason; an approval is posted straight from the menu.
    if (!c.approve) {
      // The outer spaces must be gone from the notice, which is expected to end in "reason: Busy
      // season". The reason travels only in the notice; the posted body has no field for it.
      submitReason("  Busy season  ");
    }
    ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kLeaveAction).size() == 1; }));
    // The decision has ended once it has said so.
    ASSERT_TRUE(runUntil([&] {
      // Three things end at different times: the reload of the list, the message and the notices.
      // Where no notice is expected the last condition holds from the start, so it cannot show
      // that none will follow.
      return view->body()->statusRequest() != StatusRequest::loading &&
             (!dialogTexts().isEmpty() || OverlayHost::instance().hasSnackbar()) &&
             notices().size() == c.notices.size();
    }));
    // Lets late work finish, so that a surplus notice, post or reload is seen by the comparisons
    // below.
    ASSERT_TRUE(settled());
    EXPECT_EQ(bodiesTo(kLeaveAction), QStringList{c.posted});
    EXPECT_EQ(notices(), c.notices);
    EXPECT_EQ(backend_.requestsTo(c.list).size(), c.listLoads);
    // Holds for all the answers, the 500 included: a failed decision leaves the list usable
    // instead of turning the page into an error.
    EXPECT_EQ(view->body()->statusRequest(), StatusRequest::success) << "the grid shows again";
    const QString dialog = dialogTexts();
    // Snackbars are taken only when no dialog has text. Dialog parts are joined by " | ", while a
    // snackbar reads as title, colon and message.
    EXPECT_EQ(dialog.isEmpty() ? takeSnackbars().join(" / ") : dialog, c.message);
    // A message left over from this case would meet the wait of the next one too early.
    OverlayHost::instance().clear();
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

// The null comes only after tapRow has waited its full 2000 ms, so this test is slow by design of
// the helper.
TEST_F(LeaveDecisionTest, RepresentativeTapsOpenNoMenu) {
  VacationView* view = openAs(kRepresentative, "/API/vacation/vacationview.php",
                              {leaveRequestRow(7, "Rana", 15, 2)});
  EXPECT_EQ(tapRow(view, 0), nullptr);
  EXPECT_TRUE(backend_.requestsTo(kLeaveAction).isEmpty());
}

// The shown row and the source row differ after sorting, and the decision must follow the shown
// one: shown row 0 is source row 1, with id 8 and user 22.
TEST_F(LeaveDecisionTest, AfterSortingATapDecidesTheRowShown) {
  VacationView* view =
      openAs(kHumanResources, "/API/vacation/vacation_view_by_zone.php",
             {leaveRequestRow(7, "Ali Hassan", 21, 3), leaveRequestRow(8, "Zainab", 22, 1)});
  backend_.answerJson(kLeaveAction, statusOnly("success"));
  const int name = view->grid()->source()->columnIndex("usersname");
  // The first tap sorts ascending, which is the order the rows were loaded in and would not tell
  // the two rows apart.
  tapGridHeader(view->grid(), name);
  tapGridHeader(view->grid(), name);  // descending: Zainab first
  // Makes sure the sort took place; without it the checks below would not test the mapping.
  ASSERT_EQ(view->grid()->sourceRow(0), 1);
  choose(tapRow(view, 0), "Approve");
  ASSERT_TRUE(runUntil([&] { return notices().size() == 1 && !dialogTexts().isEmpty(); }));
  ASSERT_TRUE(settled());
  // The closing "&" keeps the id 8 from matching a longer one such as 80. With no post, value(0)
  // is an empty string and the check fails without an index error.
  EXPECT_TRUE(bodiesTo(kLeaveAction).value(0).contains("vacationID=8&"))
      << bodiesTo(kLeaveAction).value(0).toStdString();
  EXPECT_TRUE(notices().value(0).startsWith("user22 | ")) << notices().value(0).toStdString();
}

TEST_F(LeaveDecisionTest, BlankReasonIsRefusedAndTheDialogStays) {
  VacationView* view = openAs(kLeader, "/API/vacation/vacationviewadmin.php",
                              {leaveRequestRow(7, "Ali Hassan", 21, 3)});
  choose(tapRow(view, 0), "Refuse");
  // Spaces alone count as no reason, which shows that the text is trimmed before it is tested for
  // emptiness.
  submitReason("   ");
  EXPECT_EQ(takeSnackbars(), QStringList{"Error: Reason cannot be empty"});
  EXPECT_TRUE(navigator_->isDialogOnTop());
  auto controller = Services::instance().find<VacationViewcon>();
  // The three typed spaces are gone from the controller as well, so the field starts empty for the
  // next try.
  EXPECT_TRUE(controller->reasonController->text().isEmpty());
  ASSERT_TRUE(pressInDialog("Cancel"));
  EXPECT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  // Nothing can be awaited when nothing should happen, so a post is given some time to show up
  // before its absence is checked.
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo(kLeaveAction).isEmpty());
}

// The requester must hear of a stored decision even if the page that made it is gone, while the
// reload and the success dialog belong to the page and must not follow.
TEST_F(LeaveDecisionTest, AnswerAfterTheListWasLeftOnlyNotifiesTheRequester) {
  VacationView* view = openAs(kHumanResources, "/API/vacation/vacation_view_by_zone.php",
                              {leaveRequestRow(7, "Ali Hassan", 21, 3)});
  // The delay leaves room to go away from the list while the decision is still unanswered.
  answerOnce(kLeaveAction, statusOnly("success"), 200);
  choose(tapRow(view, 0), "Approve");
  // Leaving before the post is out would test a different case, in which no decision may have been
  // sent.
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kLeaveAction).size() == 1; }));
  navigator_->replaceAll("/home");
  EXPECT_TRUE(runUntil([&] { return notices().size() == 1; }));
  runFor(200);
  ASSERT_TRUE(settled());
  EXPECT_EQ(notices().size(), 1);
  // The one request is the load on opening; with the list still open, the same approval makes it
  // 2.
  EXPECT_EQ(backend_.requestsTo("/API/vacation/vacation_view_by_zone.php").size(), 1);
  EXPECT_EQ(dialogTexts(), "");
}

}  // namespace
