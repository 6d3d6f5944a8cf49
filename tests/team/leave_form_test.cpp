// The leave form: the last day, the days it refuses, what it sends, whom it
// tells and the leaders it offers.
#include <QLineEdit>
#include <QRegularExpression>

#include "control/vacation/vacation_insert_con.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "team_fixture.h"
#include "view/vacation/vacation_insert.h"

namespace {

constexpr const char* kLeaveInsert = "/API/vacation/vacationinsert.php";
// Asked by getLeaderList, not by opening the form alone.
constexpr const char* kLeaveLeaders = "/API/vacation/get_leader_for_vacation.php";

// The id becomes the topic of the leader's notice, 31 giving "user31", and the name is what the
// menu shows and the search matches.
QJsonObject leaderEntry(int id, const QString& name) {
  return QJsonObject{{"users_id", id},
                     {"users_name", name},
                     {"users_zone", "البصرة"},
                     {"users_position", "Team leader"}};
}

// The last day is the start plus the days minus one, for 1 to 365 days: 2025-3-7 with 5 days ends
// on 2025-03-11. The cases also cross a leap day and a year's end.
TEST(LeaveEndDate, CountsTheFirstDayAndRefusesNoDays) {
  struct EndCase {
    // Month and day may come without a leading zero, as the date field writes them; the computed
    // end is padded.
    const char* start;
    const char* days;
    // Empty when no last day can be given: no start, no days, or days outside the range.
    std::optional<QString> end;
  };
  const EndCase cases[] = {
      {"2025-3-7", "1", "2025-03-07"},   {"2025-3-7", "5", "2025-03-11"},
      {"2024-2-28", "2", "2024-02-29"},  {"2025-12-31", "1", "2025-12-31"},
      {"2025-12-31", "2", "2026-01-01"}, {"2025-3-7", "365", "2026-03-06"},
      {"2025-3-7", "366", std::nullopt}, {"2025-3-7", "3000000", std::nullopt},
      {"2025-3-7", "0", std::nullopt},   {"2025-3-7", "12345678901234567890", std::nullopt},
      {"2025-3-7", "", std::nullopt},    {"", "3", std::nullopt},
  };
  for (const EndCase& c : cases) {
    EXPECT_EQ(VacationInsertCon::endDateOf(c.start, c.days), c.end) << c.start << " + " << c.days;
  }
  // The twenty-digit number is too large for a signed 64-bit integer, so it is treated as no
  // number at all and gets the message of an empty field, not the one for too many days.
  for (const char* refused : {"", "0", "12345678901234567890"}) {
    EXPECT_EQ(VacationInsertCon::checkDays(refused), QString("This is required")) << refused;
  }
  // 3000000 can still be read as a number, so it meets the upper limit just as 366 does.
  for (const char* tooMany : {"366", "3000000"}) {
    EXPECT_EQ(VacationInsertCon::checkDays(tooMany),
              QString("A vacation cannot be longer than 365 days"))
        << tooMany;
  }
  // No value means that the days are accepted; 365 is the largest that is.
  EXPECT_EQ(VacationInsertCon::checkDays("3"), std::nullopt);
  EXPECT_EQ(VacationInsertCon::checkDays("365"), std::nullopt);
}

// Gives the tests three leaders to pick from. None of them signs in by itself; the posted user 15,
// Rana Haddad, comes from the base fixture.
class LeaveFormTest : public TeamTest {
 protected:
  void SetUp() override {
    TeamTest::SetUp();
    backend_.answerJson(kLeaveLeaders, answerOf(QJsonArray{leaderEntry(3, "Layla Karim"),
                                                           leaderEntry(31, "Zainab Ali"),
                                                           leaderEntry(32, "Abbas Kadhim")}));
  }

  VacationInsert* openForm() { return open<VacationInsert>("/vacationinsert"); }

  // Selecting the old text makes the keys replace it: "2" typed over "5" gives "2", not "52". Real
  // key events are used so that the form reacts as it does to a user.
  void typeDays(VacationInsert* form, const QString& days) {
    auto* edit = qobject_cast<QLineEdit*>(form->daysField()->editor());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, days);
  }
  bool pickStart(VacationInsert* form, QDate date) {
    return pickDate(form->startField()->editor(), date);
  }
  // Looked up at each call, so a test that opens the form repeatedly gets the controller of the
  // current one and keeps no reference to an earlier one.
  std::shared_ptr<VacationInsertCon> con() const {
    return Services::instance().find<VacationInsertCon>();
  }
};

// The end date belongs to one pair of start and days. Changing the days drops both dates, so a
// request cannot carry a last day worked out from another number.
TEST_F(LeaveFormTest, StartDateGivesTheLastDayAndEditedDaysClearBoth) {
  VacationInsert* form = openForm();
  // The last day stays hidden until there is one to show.
  EXPECT_FALSE(form->endField()->isVisible());
  typeDays(form, "5");
  ASSERT_TRUE(pickStart(form, QDate(2025, 3, 7)));
  // The start is kept unpadded while the end below is padded; both are sent to the server in these
  // forms.
  EXPECT_EQ(con()->from->text(), "2025-3-7");
  EXPECT_TRUE(runUntil([&] { return con()->to->text() == "2025-03-11"; }))
      << con()->to->text().toStdString();
  EXPECT_TRUE(runUntil([&] { return form->endField()->isVisible(); }));
  // On a desktop the days are reached by Tab as well as by a tap.
  typeDays(form, "2");
  EXPECT_EQ(con()->from->text(), "");
  EXPECT_EQ(con()->to->text(), "");
  EXPECT_TRUE(runUntil([&] { return !form->endField()->isVisible(); }));
}

TEST_F(LeaveFormTest, DaysOutsideOneToAYearComputeNothingAndFailTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "This is required"},
      {"366", "A vacation cannot be longer than 365 days"},
      {"3000000", "A vacation cannot be longer than 365 days"},
  };
  // Each case opens a new form, so errors and texts of the case before cannot count.
  for (const auto& [days, message] : cases) {
    SCOPED_TRACE(days);
    VacationInsert* form = openForm();
    typeDays(form, days);
    ASSERT_TRUE(pickStart(form, QDate(2025, 3, 7)));
    // The end date should stay empty, which no condition can wait for, so time is given for a
    // wrong one to appear.
    runFor(100);
    EXPECT_EQ(con()->to->text(), "");
    form->addButton()->button()->press();
    EXPECT_TRUE(runUntil([&] { return !dialogTexts().isEmpty(); }));
    // The dialog is the same for all the failures; what is wrong stands at the fields. The leader
    // and reason were left untouched, so they report their own errors beside that of the days.
    EXPECT_EQ(dialogTexts(), "Attention !! | You have forgotten some requirements.");
    EXPECT_EQ(form->daysField()->errorText(), message);
    EXPECT_EQ(form->leaderMenu()->errorText(), "Please select from the list");
    EXPECT_EQ(form->reasonMenu()->errorText(), "This is required");
    EXPECT_TRUE(backend_.requestsTo(kLeaveInsert).isEmpty());
    navigator_->replaceAll("/home");
    ASSERT_TRUE(settled());
  }
}

// The form closes on "success", and each chosen leader then gets a notice of their own with the
// same text.
TEST_F(LeaveFormTest, SavedRequestClosesTheFormThenTellsEachLeaderInTheOrderChosen) {
  VacationInsert* form = openForm();
  typeDays(form, "3");
  ASSERT_TRUE(pickStart(form, QDate(2025, 3, 7)));
  ASSERT_TRUE(runUntil([&] { return !con()->to->text().isEmpty(); }));
  ASSERT_TRUE(pickIn(form->reasonMenu(), "Sick Leave"));
  // This order, ids 31, 3 and 32, is neither that of the list nor that of the ids, so the notices
  // below can match only if the order of choice is kept.
  for (const char* name : {"Zainab Ali", "Layla Karim", "Abbas Kadhim"}) {
    ASSERT_TRUE(pickIn(form->leaderMenu(), name)) << name;
  }
  // The menu takes several choices, so it is closed by hand after the last one.
  form->leaderMenu()->closeMenu();
  backend_.answerJson(kLeaveInsert, statusOnly("success"));
  form->addButton()->button()->press();
  // Read while it shows: the success dialog closes by itself after a while.
  EXPECT_TRUE(runUntil([&] { return dialogTexts() == "Success | A new vacation has been added"; }));
  // The empty name is the dialog's, which now lies directly on the home page.
  EXPECT_EQ(navigator_->routeNames(), (QStringList{"/home", ""})) << "the form is gone";
  ASSERT_TRUE(runUntil([&] { return notices().size() == 3; }));
  ASSERT_TRUE(settled());
  const QString body = bodiesTo(kLeaveInsert).value(0);
  // The timestamp is the time of sending, so only its shape is checked; the anchors pin everything
  // else, order included. Three days from 2025-3-7 give 2025-03-09.
  EXPECT_TRUE(QRegularExpression("^dbName=DemoPharma&days=3&reason=Sick Leave&from=2025-3-7&"
                                 "to=2025-03-09&usersid=15&usersname=Rana Haddad&zone=البصرة&"
                                 "timeStamp=\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                  .match(body)
                  .hasMatch())
      << body.toStdString();
  const QString told =
      " | Vacation Request | New vacation has been requested | Rana Haddad has requested a new "
      "vacation for 3 day. Please review this request and approve/deny it in the vacation "
      "section.";
  EXPECT_EQ(notices(), (QStringList{"user31" + told, "user3" + told, "user32" + told}));
}

TEST_F(LeaveFormTest, RefusedRequestKeepsTheFormAndTellsNobody) {
  VacationInsert* form = openForm();
  typeDays(form, "1");
  ASSERT_TRUE(pickStart(form, QDate(2025, 3, 7)));
  // The end date is filled in some time after the pick, and the form must be complete before it is
  // sent.
  ASSERT_TRUE(runUntil([&] { return !con()->to->text().isEmpty(); }));
  ASSERT_TRUE(pickIn(form->reasonMenu(), "Ordinary leave"));
  ASSERT_TRUE(pickIn(form->leaderMenu(), "Layla Karim"));
  form->leaderMenu()->closeMenu();
  backend_.answerJson(kLeaveInsert, statusOnly("fail"));
  form->addButton()->button()->press();
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kLeaveInsert).size() == 1; }));
  // Waits for the answer to be handled, as the checks below would also hold while it is still on
  // its way.
  ASSERT_TRUE(settled());
  // The entries are kept too, so the user can send again without filling in the form anew.
  EXPECT_EQ(navigator_->topPage(), form);
  EXPECT_EQ(con()->to->text(), "2025-03-07");
  EXPECT_TRUE(notices().isEmpty());
}

TEST_F(LeaveFormTest, LeadersMatchTheSearchWithCaseFromAListOnly) {
  openForm();
  // "ab" is found in "Zainab Ali" but not in "Abbas Kadhim", whose "Ab" differs in case.
  const QVariantList found = awaitTask(con()->getLeaderList("ab"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].toMap().value("name"), "Zainab Ali");
  EXPECT_EQ(found[0].toMap().value("position"), "Team leader");
  // The search text is not sent, so the server returns the company's leaders and the narrowing is
  // done on the answer.
  EXPECT_EQ(bodiesTo(kLeaveLeaders).value(0), "dbName=users&company=DemoPharma");
  // The status decides before the data: a "fail" yields no leaders although a readable list came
  // with it, and it raises no message.
  backend_.answerJson(kLeaveLeaders, answerOf(QJsonArray{leaderEntry(3, "Layla Karim")}, "fail"));
  EXPECT_TRUE(awaitTask(con()->getLeaderList("")).isEmpty());
  EXPECT_TRUE(takeSnackbars().isEmpty());
  // A "success" without a list is an answer that cannot be read.
  backend_.answerJson(kLeaveLeaders, answerOf(QJsonObject{{"users_name", "Layla Karim"}}));
  EXPECT_TRUE(awaitTask(con()->getLeaderList("")).isEmpty());
  const QStringList told = takeSnackbars();
  ASSERT_EQ(told.size(), 1);
  // Only the end is compared, because the snackbar's title stands in front of the message.
  EXPECT_TRUE(told[0].endsWith("An unexpected error occurred. Please try again later."));
}

// The same kind of answer raises a snackbar while the form is open; once the user has left, it
// must end quietly in an empty list.
TEST_F(LeaveFormTest, UnreadableLeadersAnsweredAfterTheFormWentSayNothing) {
  openForm();
  // Within the fixture's receive limit.
  backend_.answer(kLeaveLeaders, {.body = R"({"status":"success","data":"none"})", .delayMs = 150});
  // A QCoro task starts running when it is created, so the request goes out now and the result can
  // be awaited later.
  QCoro::Task<QVariantList> asking = con()->getLeaderList("");
  ASSERT_TRUE(runUntil([&] { return backend_.requestsTo(kLeaveLeaders).size() == 1; }));
  navigator_->back();
  // The task can only be moved, not copied, hence the move into the wait.
  EXPECT_TRUE(awaitTask(std::move(asking)).isEmpty());
  runFor(50);
  EXPECT_EQ(takeSnackbars(), QStringList());
}

}  // namespace
