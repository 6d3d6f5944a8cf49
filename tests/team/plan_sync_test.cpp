// The synchronisation of the plan boxes with the backend: what each answer
// leaves in the box, what the calendar shows and which snackbars appear.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "case_name.h"
#include "plan_fixture.h"
#include "test_limits.h"

namespace {

// Runs the plan controllers against a scripted backend and checks what is left in the box, which
// plans are shown and which snackbars appeared. A test fills the box, sets the answer, then starts
// the controller, in that order, because starting it is what sends the request. Cases that differ
// just in their data are rows of a table; the others, such as timeouts, routes and locked boxes,
// have tests of their own. Box contents are compared as "key=json" texts, and since QJsonObject
// sorts its keys, the order in which a record was built does not matter.
QString stored(int key, const QJsonObject& record) {
  return QString::number(key) + "=" +
         QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

// One row of the table: the box and the answer that set the scene, then the three expected
// results. The rows fill the members by position, so a new member must go in at the same place in
// each row.
struct SyncCase {
  const char* what;
  QList<QJsonObject> before;  // in the box before, keys 0, 1, ...
  FakeBackend::Answer answer;
  QStringList after;      // the box afterwards, "key=json"
  QStringList shown;      // the plan identifiers the calendar gets
  QStringList snackbars;  // "title: message"
};

// The HTTP status is 200 even for a refused answer; the refusal is carried by "status" in the
// body.
FakeBackend::Answer json(const QJsonObject& body) {
  return {200, QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

// Works on its own copy, so the shared constants keep their content.
QJsonObject withExtra(QJsonObject record) {
  record.insert("plan_place", "Clinic");
  return record;
}

const QJsonObject kA = planRecord("a");
const QJsonObject kB = planRecord("b", "2026-03-03");
// Has the identifier of kA and another text, so it must overwrite kA and not stand beside it.
const QJsonObject kAChanged = planRecord("a", "2026-03-02", "Visit again");
// Has no plan_date. It still counts as shown in the table, because the controller passes it on and
// leaves it to the data source to skip it when drawing.
const QJsonObject kDateless{{"plan_id", "d"}, {"plan_name", "Rana Haddad"}, {"plan_by_id", "15"}};
const QString kNoPlans = "No Data: No plans found yet.";

class PlanSyncTable : public PlanTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(PlanSyncTable, LeavesTheBoxAndTheCalendarAsExpected) {
  const SyncCase& c = GetParam();
  // The box has to be filled and the answer set before the controller starts, or it would work on
  // an empty box and an unset answer.
  fill("planBox", c.before);
  backend_.answer(kFetch, c.answer);
  auto controller = started<MyPlanCon>();
  EXPECT_EQ(contents("planBox"), c.after);
  EXPECT_EQ(shownIds(*controller), c.shown);
  EXPECT_EQ(snackbars(), c.snackbars);
  // The loading flag must be down after the failing rows as well, not just after a success.
  EXPECT_FALSE(controller->isLoading);
}

// A new plan takes the next free key and a known one keeps its own: with "a" under 0, the answer
// {a, b} adds b under 1. In the second row the box is empty, so the first "a" is added under 0 and
// the second "a" of the same answer must already find it there. "No Data" depends on the box being
// empty at the end, not on the answer being refused. The malformed row reports an error, yet the
// stored plan is still shown.
INSTANTIATE_TEST_SUITE_P(Rows,
                         PlanSyncTable,
                         ::testing::Values(SyncCase{"new id added",
                                                    {kA},
                                                    json(answerWith({kA, kB})),
                                                    {stored(0, kA), stored(1, kB)},
                                                    {"a", "b"},
                                                    {}},
                                           SyncCase{"same id twice added then replaced in place",
                                                    {},
                                                    json(answerWith({kA, kAChanged})),
                                                    {stored(0, kAChanged)},
                                                    {"a"},
                                                    {}},
                                           SyncCase{"changed value replaces under its key",
                                                    {kA, kB},
                                                    json(answerWith({kAChanged})),
                                                    {stored(0, kAChanged), stored(1, kB)},
                                                    {"a", "b"},
                                                    {}},
                                           SyncCase{"extra key replaces under its key",
                                                    {kA},
                                                    json(answerWith({withExtra(kA)})),
                                                    {stored(0, withExtra(kA))},
                                                    {"a"},
                                                    {}},
                                           SyncCase{"never removes a plan the backend dropped",
                                                    {kA, kB},
                                                    json(answerWith({kB})),
                                                    {stored(0, kA), stored(1, kB)},
                                                    {"a", "b"},
                                                    {}},
                                           SyncCase{"a record without a date stays stored",
                                                    {kDateless},
                                                    json(answerWith({kA})),
                                                    {stored(0, kDateless), stored(1, kA)},
                                                    {"d", "a"},
                                                    {}},
                                           SyncCase{"refused answer with an empty box",
                                                    {},
                                                    json(QJsonObject{{"status", "fail"}}),
                                                    {},
                                                    {},
                                                    {kNoPlans}},
                                           SyncCase{"refused answer with a filled box",
                                                    {kA},
                                                    json(QJsonObject{{"status", "fail"}}),
                                                    {stored(0, kA)},
                                                    {"a"},
                                                    {}},
                                           SyncCase{"success without rows and an empty box",
                                                    {},
                                                    json(answerWith({})),
                                                    {},
                                                    {},
                                                    {kNoPlans}},
                                           SyncCase{"a row that is no object fails, the box shows",
                                                    {kA},
                                                    json(QJsonObject{{"status", "success"},
                                                                     {"data", QJsonArray{1}}}),
                                                    {stored(0, kA)},
                                                    {"a"},
                                                    {"Failed: An unexpected error occurred. "
                                                     "Please try again later."}}),
                         CaseName());

// An answer of more rows than one batch of writes holds lands whole and in order, the changed
// stored ones in place, and every plan is shown.
TEST_F(PlanTest, ALongAnswerIsWrittenInBatchesAndShownWhole) {
  QList<QJsonObject> before;
  QJsonArray rows;
  QStringList after;
  for (int i = 0; i < 900; ++i) {
    // The identifier equals the key the record gets, because keys count up from 0.
    const QString id = QString::number(i);
    if (i < 300) {
      before << planRecord(id);
    }
    const QJsonObject row = planRecord(id, "2026-03-02", i % 2 ? "Visit" : "Visit again");
    rows.append(row);
    // Below 300, the even rows bring "Visit again" and replace what is stored, while the odd ones
    // are expected as they were. From 300 on the rows are new, so row 300 lands under key 300 and
    // row 899 under key 899.
    after << stored(i, i < 300 && i % 2 ? before[i] : row);
  }
  fill("planBox", before);
  backend_.answer(kFetch, json(answerWith(rows)));
  auto controller = started<MyPlanCon>();
  EXPECT_EQ(contents("planBox"), after);
  EXPECT_EQ(shownIds(*controller).size(), 900);
  // The last identifier shows that the order also holds across the batches, which the count alone
  // would not.
  EXPECT_EQ(shownIds(*controller).last(), "899");
  EXPECT_FALSE(controller->isLoading);
}

// A row that comes back unchanged writes nothing, also when its numbers come
// back as another kind of number.
TEST_F(PlanTest, AnEqualRowLeavesTheBoxFileAsItWas) {
  QJsonObject numbered = planRecord("a");
  numbered.insert("plan_by_id", 15);
  numbered.insert("plan_rank", 2);
  fill("planBox", {numbered});
  // Measured after the box is filled and before the controller starts, so that a difference points
  // to the synchronisation.
  const qint64 before = fileSize("planBox");
  QJsonObject same = numbered;
  same.insert("plan_rank", 2.0);
  backend_.answerJson(kFetch, answerWith({same}));
  // Keys in another order are the same map.
  auto controller = started<MyPlanCon>();
  EXPECT_EQ(fileSize("planBox"), before);
  // A plan that needs no write must still be shown.
  EXPECT_EQ(shownIds(*controller), QStringList{"a"});
}

// The client's own snackbar first, then the box decides.
TEST_F(PlanTest, ATransportFailureShowsTheClientsSnackbarThenTheBox) {
  // Shortened before the controller starts, because the stalled request ends by timing out.
  shortLimits();
  backend_.stall(kFetch);
  auto empty = started<MyPlanCon>();
  EXPECT_EQ(snackbars(),
            (QStringList{"Failed: Timeout occurred. Please try again later.", kNoPlans}));
  EXPECT_TRUE(empty->plans.isEmpty());
  // The first controller is taken out of the services, so that the second start works with a new
  // one that reads the refilled box.
  Services::instance().remove<MyPlanCon>();

  fill("planBox", {kA});
  auto filled = started<MyPlanCon>();
  // The box holds a plan now, so "No Data" stays away. Reading the snackbars also takes them off
  // the list: the two from the first start are no longer in it.
  EXPECT_EQ(snackbars(), QStringList{"Failed: Timeout occurred. Please try again later."});
  EXPECT_EQ(shownIds(*filled), QStringList{"a"});
}

// Another user's plans must not show as the signed-in user's own.
TEST_F(PlanTest, RecordsOfAnotherPlannerAreGoneBeforeTheRequest) {
  fill("planBox", {planRecord("mine"), planRecord("theirs", "2026-03-04", "x", "99"),
                   planRecord("n", "2026-03-05")});
  // The same planner as a number, 15 and not "15". Comparing without regard to the type keeps this
  // plan; a strict comparison would drop the user's own record.
  QJsonObject numeric = planRecord("num");
  numeric.insert("plan_by_id", 15);
  fill("planBox", {numeric});
  shortLimits();
  backend_.stall(kFetch);  // the box alone decides what shows
  auto controller = started<MyPlanCon>();
  // "theirs" is gone although no answer came, so the removal does not wait for the backend. The
  // others keep their order.
  EXPECT_EQ(shownIds(*controller), (QStringList{"mine", "n", "num"}));
  snackbars();
}

// The team box is not purged: the backend decides what is added to it.
TEST_F(PlanTest, TheTeamBoxKeepsEveryPlanner) {
  // Planner 99 is the one whose record is dropped from planBox above; in teamPlanBox it has to
  // survive.
  QJsonObject theirs = planRecord("t", "2026-03-04", "x", "99");
  theirs.insert("users_zone", "البصرة");
  fill("teamPlanBox", {theirs});
  backend_.answerJson(kTeam, answerWith({}));
  auto controller = started<NewTeamPlanCon>();
  EXPECT_EQ(shownIds(*controller), QStringList{"t"});
  EXPECT_EQ(snackbars(), QStringList{});
}

// An answer that comes after the screen has gone writes nothing and shows nothing.
TEST_F(PlanTest, ALateAnswerAfterTheRouteWentChangesNothing) {
  backend_.answer(kFetch, {200, QJsonDocument(answerWith({kA})).toJson(), "application/json", 100});
  navigator_->replaceAll("/home");  // a route of its own for the controller
  // Held by the test as well, so that the controller can still be asked for isLoading after its
  // route has gone.
  std::shared_ptr<MyPlanCon> controller;
  {
    // Registers the controller under the route now on top, so that replacing this route ends the
    // controller's time on the screen.
    ServiceScope scope(navigator_->topRouteId());
    controller = Services::instance().put(std::make_shared<MyPlanCon>());
  }
  navigator_->replaceAll("/home");
  // Waits until the request is over. Checked earlier, the empty box would prove nothing.
  ASSERT_TRUE(runUntil([&] { return !controller->isLoading; }));
  EXPECT_TRUE(box("planBox")->isEmpty());
  EXPECT_EQ(snackbars(), QStringList{});
}

// A box that cannot be opened (another engine holds it) leaves the calendar
// empty with the usual message.
TEST_F(PlanTest, ABoxThatCannotBeOpenedShowsNoPlans) {
  // A second engine on the same folder opens planBox first and keeps it until the test ends.
  vesko::VeskoImpl holder;
  holder.init(QDir(home_.path()).filePath("Documents").toStdString());
  holder.openBox<vesko::Value>("planBox");
  backend_.answerJson(kFetch, answerWith({kA}));
  auto controller = started<MyPlanCon>();
  EXPECT_TRUE(controller->plans.isEmpty());
  // The controller's box stays null in this case, so code that uses it must allow for that.
  EXPECT_EQ(controller->box, nullptr);
  EXPECT_EQ(snackbars(), QStringList{kNoPlans});
  // The box is opened before the request is sent, and a failure there ends the start. The answer
  // set above would otherwise have brought a plan.
  EXPECT_TRUE(backend_.requestsTo(kFetch).isEmpty());
}

}  // namespace
