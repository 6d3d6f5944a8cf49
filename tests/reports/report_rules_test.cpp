// The choice rules and the checks of the report form, on the screen.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "request_reads.h"
#include "view/report/leader_block.h"
#include "view/report/response_blocks.h"
#include "widgets/busy_button.h"

namespace {

// Puts the form's choice rules under test: how items, responses, needs, leaders and the note
// depend on each other, and which gaps stop a submit. Choices go in through the on-screen menus or
// straight into the controller, and the results are read back from both, since some rules let the
// two differ. The form has to be open before the controller is used, because the helpers reach the
// controller through the form. Where a rejected submit is tested, the fake backend must have
// received no insert.
class ReportRulesTest : public ReportTest {
 protected:
  // Reads the menu on the screen rather than the controller's joined string, so a test can compare
  // the two. The position counts from 0 in the order of the chosen items.
  QString responseShown(int position) const {
    return form()->responseBlocks()->menuAt(position)->shownText();
  }
};

TEST_F(ReportRulesTest, ANewFormStartsWithNoneAloneAndFaceToFace) {
  openForm();
  EXPECT_EQ(con()->need, "None");
  EXPECT_EQ(con()->companions, "Alone");
  EXPECT_EQ(con()->visitType, "Face to Face");
  EXPECT_EQ(form()->needMenu()->shownText(), "None");
  EXPECT_EQ(form()->companionMenu()->shownText(), "Alone");
  EXPECT_FALSE(form()->leaderBlock());
  EXPECT_EQ(form()->findChild<CustomDropMenu*>("visitType"), nullptr) << "not a talvor company";
}

TEST_F(ReportRulesTest, ResponsesFollowPositionsWhenAnItemIsRemoved) {
  itemBox()->addAll({"A", "B", "C"});
  openForm();
  CustomDropMenuMulti* items = form()->itemMenu();
  for (const char* item : {"A", "B", "C"}) {
    ASSERT_TRUE(pickEntry(items, item));
  }
  // A multiple choice stays open after each pick, so it is closed by hand before the response
  // blocks are counted.
  closeMenu(items);
  ASSERT_EQ(form()->responseBlocks()->count(), 3);
  const char* responses[] = {"Positive", "Negative", "Reminder"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(pickEntry(form()->responseBlocks()->menuAt(i), responses[i]));
  }
  EXPECT_EQ(con()->responses, "Positive, Negative, Reminder");

  // Picking A a second time takes it out. Responses belong to positions, not to items: "Positive,
  // Negative, Reminder" loses its last entry, so B, answered "Negative" before, now stands at
  // position 0 with "Positive".
  ASSERT_TRUE(pickEntry(items, "A"));
  closeMenu(items);
  EXPECT_EQ(con()->items, "B, C");
  EXPECT_EQ(con()->responses, "Positive, Negative");
  ASSERT_EQ(form()->responseBlocks()->count(), 2);
  auto* caption = form()->responseBlocks()->findChildren<CustomTextLabel*>().first();
  EXPECT_EQ(caption->label()->text(), "Response for B");
  EXPECT_EQ(responseShown(0), "Positive");
  EXPECT_EQ(responseShown(1), "Negative");
}

TEST_F(ReportRulesTest, ItemsKeepTheOrderTheyWereChosenIn) {
  itemBox()->addAll({"A", "B", "C"});
  openForm();
  // C is picked before A although the box holds A, B, C, so the joined text can only come from the
  // order of the clicks.
  for (const char* item : {"C", "A"}) {
    ASSERT_TRUE(pickEntry(form()->itemMenu(), item));
  }
  closeMenu(form()->itemMenu());
  EXPECT_EQ(con()->items, "C, A");
}

TEST_F(ReportRulesTest, NoteIsRequiredForNegativeOrFollowUpResponses) {
  struct Case {
    QString responses;
    QString note;
    bool required;
  };
  // One matching response anywhere in the joined text is enough to require a note, as in the
  // second and third cases. In the last case the note is filled, which satisfies the rule even
  // with "Negative".
  const Case cases[] = {
      {"Negative", "", true},
      {"Reminder, Need more follow-up", "", true},
      {"Positive, Negative, Reminder", "", true},
      {"Reminder, Positive", "", false},
      {"", "", false},
      {"Negative", "Will call again", false},
  };
  openForm();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.responses.toStdString());
    // The joined text is set directly, without choosing items, because the check reads only this
    // string and the note.
    con()->responses = each.responses;
    con()->note.setText(each.note);
    EXPECT_EQ(con()->checkNote().has_value(), each.required);
    // The check by itself only returns a value; validating the field is what puts the message
    // under it.
    form()->noteField()->validate();
    EXPECT_EQ(errorOf(form()->noteField()),
              each.required ? "This is required because the response is negative or requires "
                              "further follow-up."
                            : "");
  }
}

TEST_F(ReportRulesTest, AnUntouchedFormShowsTwoMessagesAndSendsNothing) {
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  openForm();
  pressSubmit();
  EXPECT_EQ(dialogTexts(), "Attention !! | You have forgotten some requirements.");
  EXPECT_EQ(errorOf(form()->fieldDateField()), "This Is Required");
  EXPECT_EQ(errorOf(form()->itemMenu()), "This is required");
  // Need and companions start with valid defaults, "None" and "Alone", and the note is optional
  // while no response asks for it, so these three must stay without an error.
  for (QWidget* other : std::initializer_list<QWidget*>{form()->needMenu(), form()->companionMenu(),
                                                        form()->noteField()}) {
    EXPECT_EQ(errorOf(other), "") << other->objectName().toStdString();
  }
  // Leaves time for a request that would be sent late, since an empty list right after the press
  // would prove little.
  runFor(50);
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
  // A submit asks for the network time before it inserts, so an untouched time server shows that
  // the checks come even earlier.
  EXPECT_TRUE(sntp_.requestsSeen() == 0) << "nothing was started";
}

TEST_F(ReportRulesTest, ResponsesAreCheckedPerItem) {
  itemBox()->addAll({"A", "B"});
  openForm();
  fillForm(*con());
  // Responses are kept by position, so those from the filled form would carry over to A and B.
  // Emptying the items first drops them, and then only position 1 is answered again.
  con()->chooseItems({});
  con()->chooseItems({"A", "B"});
  con()->chooseResponse(1, "Positive");
  pressSubmit();
  EXPECT_EQ(errorOf(form()->responseBlocks()->menuAt(0)), "Please select a response");
  EXPECT_EQ(errorOf(form()->responseBlocks()->menuAt(1)), "");
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(ReportRulesTest, LeaderBlockFollowsTheNeed) {
  openForm();
  ASSERT_TRUE(pickEntry(form()->needMenu(), "Supervisor"));
  ASSERT_TRUE(form()->leaderBlock());
  EXPECT_EQ(form()->leaderBlock()->caption()->label()->text(), "Which Supervisor do you need?");
  ASSERT_TRUE(pickEntry(form()->needMenu(), "None"));
  runFor(5);
  EXPECT_FALSE(form()->leaderBlock());
}

TEST_F(ReportRulesTest, EditModeHidesTheLeaderUntilANeedIsChosen) {
  // The need arrives as one stored text, the role and the leader's name joined by a comma. The
  // menu shows it unchanged, and no leader block opens until a need is picked anew.
  openForm({{"isEdit", true}, {"need", "Team leader, Layla Karim"}, {"drname", "Dr. Ali Hassan"}});
  EXPECT_FALSE(form()->leaderBlock());
  EXPECT_EQ(form()->needMenu()->shownText(), "Team leader, Layla Karim");
  EXPECT_FALSE(form()->doctorLookUp()) << "the doctor cannot be changed";
  EXPECT_FALSE(form()->findChild<QPushButton*>("showDoctorDetails"));
  ASSERT_TRUE(pickEntry(form()->needMenu(), "Team leader"));
  EXPECT_TRUE(form()->leaderBlock());
}

TEST_F(ReportRulesTest, AnotherNeedAfterALeaderFailsTheLeaderCheck) {
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  backend_.answerJson(
      kLeaders, success({QJsonObject{
                    {"users_id", 3}, {"users_name", "Layla Karim"}, {"users_zone", "البصرة"}}}));
  openForm();
  fillForm(*con());
  ASSERT_TRUE(pickEntry(form()->needMenu(), "Team leader"));
  ASSERT_TRUE(pickEntry(form()->leaderBlock()->leaderMenu(), "Layla Karim"));
  EXPECT_EQ(form()->leaderBlock()->leaderMenu()->shownText(), "Layla Karim");
  con()->issue.setText("Needs the latest study");

  // Another need clears the leader menu on the screen only. The controller still holds id "3" and
  // "Team leader, Layla Karim", so it is the check on the empty menu that stops the submit.
  ASSERT_TRUE(pickEntry(form()->needMenu(), "Supervisor"));
  EXPECT_EQ(form()->leaderBlock()->leaderMenu()->shownText(), "") << "shows nothing";
  EXPECT_EQ(con()->leaderId, "3");
  EXPECT_EQ(con()->needWithLeader, "Team leader, Layla Karim");
  pressSubmit();
  EXPECT_EQ(errorOf(form()->leaderBlock()->leaderMenu()), "Please select a Supervisor");
  EXPECT_TRUE(backend_.requestsTo(kInsert).isEmpty());
}

TEST_F(ReportRulesTest, ProblemIsRequiredWhileTheLeaderIsShown) {
  openForm();
  fillForm(*con());
  ASSERT_TRUE(pickEntry(form()->needMenu(), "MSL"));
  // Sets the leader through the controller, which also satisfies the leader menu's check, so the
  // missing issue is the error left in this block.
  con()->chooseLeader(kLayla);
  pressSubmit();
  EXPECT_EQ(errorOf(form()->leaderBlock()->issueField()), "Please provide the issue.");
  EXPECT_EQ(errorOf(form()->leaderBlock()->leaderMenu()), "");
}

TEST_F(ReportRulesTest, LeaderLookUpMatchesCaseSensitively) {
  backend_.answerJson(
      kLeaders,
      success({QJsonObject{{"users_id", 3}, {"users_name", "Layla Karim"}, {"users_zone", "B"}},
               QJsonObject{{"users_id", 4}, {"users_name", "Saif Talib"}, {"users_zone", "R"}}}));
  openForm();
  // "layla" misses "Layla Karim" because of the small first letter, while "Lay" finds her. The
  // numeric id 3 of the answer comes back as the text "3".
  EXPECT_TRUE(awaitTask(con()->getLeaderList("layla", "Team leader")).isEmpty());
  const auto found = awaitTask(con()->getLeaderList("Lay", "Team leader"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.first(), (QVariantMap{{"id", "3"}, {"name", "Layla Karim"}, {"zone", "B"}}));
  backend_.answerJson(kLeaders, QJsonObject{{"status", "fail"}});
  EXPECT_TRUE(awaitTask(con()->getLeaderList("", "Team leader")).isEmpty());
}

TEST_F(ReportRulesTest, UnreadableLeadersAnsweredAfterTheFormWentSayNothing) {
  openForm();
  // The data is a text where a list of rows belongs. The delay of 300 ms leaves time to close the
  // form before the answer arrives.
  backend_.answer(kLeaders, {.body = R"({"status":"success","data":"none"})", .delayMs = 300});
  QCoro::Task<QList<QVariantMap>> asking = con()->getLeaderList("", "Team leader");
  // The request must be on its way before the form closes, or the late answer would not be tested
  // at all.
  ASSERT_TRUE(waitForRequests(kLeaders));
  navigator_->closeRoute(navigator_->topRouteId());
  EXPECT_TRUE(awaitTask(std::move(asking)).isEmpty());
  runFor(50);
  EXPECT_EQ(takeSnackbars(), QStringList());
}

}  // namespace
