// The own plan's requests: the fetch and team bodies, adding a plan and
// changing its note through the dialogs, with every outcome of the backend.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRegularExpression>

#include "await.h"
#include "case_name.h"
#include "plan_fixture.h"
#include "test_limits.h"

namespace {

using Fields = QList<QPair<QString, QString>>;

// Drives the own plan's controller directly, with no plan screen built, against the fake backend.
// startedWith() brings the controller to a known state: the box holds the given records, and the
// start-up snackbars and requests are thrown away. A test then opens a dialog through addPlanOn()
// or editPlan(), sets the note on the controller, and lets run() await the insert or update
// coroutine. What follows is judged in up to four places: the form body sent, the records in
// "planBox", whether the dialog is still on top, and the snackbars.
class PlanRequestTest : public PlanTest {
 protected:
  // The controller after a synchronisation that found `records`.
  std::shared_ptr<MyPlanCon> startedWith(const QList<QJsonObject>& records) {
    QJsonArray rows;
    for (const QJsonObject& record : records) {
      rows.append(record);
    }
    backend_.answerJson(kFetch, answerWith(rows));
    auto controller = started<MyPlanCon>();
    // Synchronising can itself raise a snackbar and does send a fetch. Both are dropped here, so
    // the exact snackbar lists and request counts in the tests concern only the operation under
    // test.
    snackbars();
    backend_.clearRequests();
    return controller;
  }

  // Runs the operation to its end.
  void run(QCoro::Task<> task) { ASSERT_NO_THROW(awaitTask(std::move(task))); }
};

TEST_F(PlanRequestTest, TheFetchesSendTheUserAndTheTeamClaimsAsStored) {
  startedWith({});
  backend_.answerJson(kFetch, answerWith({}));
  // The claims change after the own controller has started and before the team one does, so the
  // body below shows that the team fetch takes them from the preferences at that time.
  prefs().setString("rule", "1");
  prefs().setString("position", "Team leader");
  backend_.answerJson(kTeam, answerWith({}));
  started<NewTeamPlanCon>();
  snackbars();
  const auto team = backend_.requestsTo(kTeam);
  ASSERT_EQ(team.size(), 1);
  EXPECT_EQ(team[0].formFields(), (Fields{{"dbName", "DemoPharma"},
                                          {"userRule", "1"},
                                          {"userID", "15"},
                                          {"userPosition", "Team leader"},
                                          {"zone", "البصرة,النجف"}}));
}

TEST_F(PlanRequestTest, AnInsertSendsTheFivePlanFieldsAndStoresThemAsSent) {
  auto controller = startedWith({});
  controller->addPlanOn(QDate(2026, 3, 2));  // a Monday
  ASSERT_TRUE(navigator_->isDialogOnTop());
  controller->noteController->setText("Visit Dr. Ali");
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  run(controller->insertPlan());

  const auto sent = backend_.requestsTo(kInsert);
  ASSERT_EQ(sent.size(), 1);
  const Fields fields = sent[0].formFields();
  // Six fields: the database name plus the five of the plan.
  ASSERT_EQ(fields.size(), 6);
  EXPECT_EQ(fields[0], (QPair<QString, QString>{"dbName", "DemoPharma"}));
  EXPECT_EQ(fields[1].first, "plan_id");
  // The controller makes the identifier itself, so only its form can be checked: a lowercase
  // version 4 UUID, with 4 opening the third group and 8, 9, a or b opening the fourth.
  EXPECT_TRUE(
      QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
          .match(fields[1].second)
          .hasMatch())
      << fields[1].second.toStdString();
  EXPECT_EQ(fields.mid(2), (Fields{{"plan_date", "2026-03-02"},
                                   {"plan_name", "Rana Haddad"},
                                   {"plan_note", "Visit Dr. Ali"},
                                   {"plan_by_id", "15"}}));
  // The expected record reuses the identifier that was sent, which proves that the box and the
  // backend hold the same plan under the same plan_id.
  const QJsonObject record{{"plan_id", fields[1].second},
                           {"plan_date", "2026-03-02"},
                           {"plan_name", "Rana Haddad"},
                           {"plan_note", "Visit Dr. Ali"},
                           {"plan_by_id", "15"}};
  // The box was empty, so the first added record gets key 0. QJsonObject keeps its keys sorted, so
  // the order in which the fields are written above does not matter.
  EXPECT_EQ(
      contents("planBox"),
      QStringList{"0=" + QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact))});
  EXPECT_EQ(shownIds(*controller), QStringList{fields[1].second});
  EXPECT_TRUE(controller->noteController->text().isEmpty());
  EXPECT_TRUE(controller->dateController->text().isEmpty());
  EXPECT_TRUE(runUntil([&] { return !navigator_->isDialogOnTop(); }));
  EXPECT_EQ(snackbars(), QStringList{"Success: Plan Inserted Successfully (success)"});
}

// One row of the outcome table: the operation, the backend's answer, and what must be left
// afterwards in the snackbar, the dialog and the box.
struct OutcomeCase {
  const char* what;
  bool update;  // else an insert
  FakeBackend::Answer answer;
  QString snackbar;
  bool dialogStays;
  bool stored;  // the box changed
};

// The HTTP status is 200 even for "fail", so a refusal is told from the body alone.
FakeBackend::Answer statusAnswer(const char* status) {
  return {200, QJsonDocument(QJsonObject{{"status", status}}).toJson()};
}
FakeBackend::Answer noAnswer() {
  FakeBackend::Answer stall;
  stall.behaviour = FakeBackend::Behaviour::stall;
  return stall;
}

class PlanOutcomeTable : public PlanRequestTest,
                         public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PlanOutcomeTable, EndsAsTheBackendAnswers) {
  const OutcomeCase& c = GetParam();
  auto controller = startedWith({planRecord("a", "2026-03-02", "Old note")});
  const QStringList before = contents("planBox");
  if (c.update) {
    controller->editPlan("a", "2026-03-02", "Old note");
    controller->noteController->setText("New note");
  } else {
    controller->addPlanOn(QDate(2026, 3, 3));
    controller->noteController->setText("Another");
  }
  ASSERT_TRUE(navigator_->isDialogOnTop());
  // A stalled request ends only by its time limit, so the limits are shortened for these rows and
  // the others keep theirs.
  if (c.answer.behaviour == FakeBackend::Behaviour::stall) {
    shortLimits();
  }
  backend_.answer(c.update ? kUpdate : kInsert, c.answer);
  run(c.update ? controller->updatePlan("a") : controller->insertPlan());
  runFor(50);
  EXPECT_EQ(navigator_->isDialogOnTop(), c.dialogStays);
  EXPECT_EQ(contents("planBox") != before, c.stored);
  EXPECT_EQ(snackbars(), QStringList{c.snackbar});
  // The stored update must replace the record under its old key: the single record stays "0=..."
  // and is not added again as "1=...".
  if (c.update && c.stored) {
    EXPECT_TRUE(contents("planBox").first().contains("\"plan_note\":\"New note\""));
    EXPECT_TRUE(contents("planBox").first().startsWith("0="));
  }
}

// The two refusals differ: a refused insert keeps its dialog open, a refused update closes it, and
// neither changes the box.
INSTANTIATE_TEST_SUITE_P(
    Outcomes,
    PlanOutcomeTable,
    ::testing::Values(
        OutcomeCase{"insert success", false, statusAnswer("success"),
                    "Success: Plan Inserted Successfully (success)", false, true},
        OutcomeCase{"insert refused", false, statusAnswer("fail"), "Error: Failed to insert plan.",
                    true, false},
        OutcomeCase{"insert without answer", false, noAnswer(),
                    "Failed: Timeout occurred. Please try again later.", true, false},
        OutcomeCase{"update success", true, statusAnswer("success"),
                    "Success: Plan Updated Successfully (success)", false, true},
        OutcomeCase{"update refused", true, statusAnswer("fail"),
                    "Error: Failed to update plan. This plan is not on the server and is stored "
                    "locally.",
                    false, false},
        OutcomeCase{"update without answer", true, noAnswer(),
                    "Failed: Timeout occurred. Please try again later.", true, false}),
    CaseName());

TEST_F(PlanRequestTest, AnUpdateOfAnUnknownOrUnchangedPlanSendsNothing) {
  auto controller = startedWith({planRecord("a", "2026-03-02", "Same")});
  controller->editPlan("gone", "2026-03-02", "x");
  // Both updates end before any request: the first finds no record with the identifier, the second
  // finds the note equal to the stored one.
  run(controller->updatePlan("gone"));
  EXPECT_EQ(snackbars(), QStringList{"Error: Plan not found."});
  controller->editPlan("a", "2026-03-02", "Same");
  run(controller->updatePlan("a"));
  EXPECT_EQ(snackbars(), QStringList{"No Changes: No changes detected in the plan."});
  EXPECT_TRUE(navigator_->isDialogOnTop());
  EXPECT_TRUE(backend_.requestsTo(kUpdate).isEmpty());
}

TEST_F(PlanRequestTest, AFridayIsRefusedInEveryMonth) {
  auto controller = startedWith({});
  // All three are Fridays, among them the first day of a year. The snackbars are drained for each
  // date, so each has to raise its own refusal.
  for (const QDate friday : {QDate(2026, 3, 6), QDate(2027, 1, 1), QDate(2026, 12, 25)}) {
    controller->addPlanOn(friday);
    EXPECT_EQ(snackbars(), QStringList{"Off Day: Friday is an off day. No plans can be added."});
    EXPECT_FALSE(navigator_->isDialogOnTop());
  }
  controller->addPlanOn(QDate(2026, 3, 7));
  EXPECT_TRUE(navigator_->isDialogOnTop());
  EXPECT_EQ(controller->dateController->text(), "2026-03-07");
}

}  // namespace
