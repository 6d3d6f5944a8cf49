// The visit count: asked for the chosen doctor in the field date's month.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

// Drives the report form's controller against scripted backend answers and checks the sequence
// text made from them: the answered count plus one, then " times". Some tests await getSequence()
// directly. Others only choose a doctor while a date is set, which starts the ask by itself, and
// run the event loop until the text changes. Answers must be in place before the step that asks.
class ReportSequenceTest : public ReportTest {};

TEST_F(ReportSequenceTest, AnswersGiveTheCountPlusOneOrLeaveTheSequence) {
  struct Case {
    const char* name;
    QJsonObject answer;
    QString sequence;
  };
  // The count may come as a number or as text: "2" gives "3 times". The last three answers hold no
  // usable count, so the text set before the ask stays.
  const Case cases[] = {
      {"count 0", countAnswer(0), "1 times"},
      {"count 4", countAnswer(4), "5 times"},
      {"count as text", success({QJsonObject{{"COUNT(*)", "2"}}}), "3 times"},
      {"fail", QJsonObject{{"status", "fail"}}, "7 times"},
      {"success without rows", success({}), "7 times"},
      {"a row without the count", success({QJsonObject{}}), "7 times"},
  };
  openForm();
  con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
  con()->fieldDate.setText("2026-3-7");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // No count in the table gives 7, so a kept text differs from a written one, and nothing
    // carries over from the case before.
    con()->sequence = "7 times";
    backend_.answerJson(kSequence, each.answer);
    awaitTask(con()->getSequence());
    EXPECT_EQ(con()->sequence, each.sequence);
  }
}

TEST_F(ReportSequenceTest, TransportFailureShowsTheSnackbarAndLeavesTheSequence) {
  openForm();
  con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
  con()->sequence = "7 times";
  backend_.answerStatus(kSequence, 500);
  // awaitTask rethrows what the task throws, so this also requires getSequence() to handle the
  // failure itself.
  awaitTask(con()->getSequence());
  EXPECT_EQ(con()->sequence, "7 times");
  EXPECT_EQ(snackMessage(), "Server error. Please try again later.");
}

TEST_F(ReportSequenceTest, WithoutADoctorNothingIsAsked) {
  // An ask made by mistake would turn the empty text into "4 times".
  backend_.answerJson(kSequence, countAnswer(3));
  openForm();
  con()->fieldDate.setText("2026-3-7");
  awaitTask(con()->getSequence());
  runFor(50);
  EXPECT_TRUE(backend_.requestsTo(kSequence).isEmpty());
  EXPECT_EQ(con()->sequence, "");
}

TEST_F(ReportSequenceTest, ADoctorChosenAfterTheDateAsksWithItsId) {
  backend_.answerJson(kSequence, countAnswer(1));
  openForm();
  con()->fieldDate.setText("2026-3-7");
  con()->chooseDoctor(doctor(31, "Dr. Ahmed Sabah", "Shatt Al-Arab"));
  ASSERT_TRUE(runUntil([&] { return con()->sequence == "2 times"; }));
  // Setting the date without a doctor added no ask. The check also stops the test before at(1)
  // reads a request that isn't there.
  ASSERT_EQ(backend_.requestsTo(kSequence).size(), 1);
  EXPECT_EQ(sent(kSequence).at(1), (QPair<QString, QString>{"drid", "31"}));
}

TEST_F(ReportSequenceTest, EditModeKeepsTheHandedSequence) {
  backend_.answerJson(kSequence, countAnswer(5));
  openForm({{"isEdit", true}, {"date", "2026-02-03"}, {"sequence", "2 times"}, {"drname", "X"}});
  awaitTask(con()->getSequence());
  runFor(50);
  EXPECT_TRUE(backend_.requestsTo(kSequence).isEmpty());
  EXPECT_EQ(con()->sequence, "2 times");
}

TEST_F(ReportSequenceTest, OnlyTheLatestAskCounts) {
  // The first doctor's answer comes after the second's and must not win.
  backend_.enqueue(kSequence, {.body = R"json({"status":"success","data":[{"COUNT(*)":8}]})json",
                               .delayMs = 150});
  // Answers are used in order: the first ask gets 8 after 150 ms ("9 times"), the second gets 1
  // without delay ("2 times").
  backend_.enqueue(kSequence, {.body = R"json({"status":"success","data":[{"COUNT(*)":1}]})json"});
  openForm();
  con()->fieldDate.setText("2026-3-7");
  con()->chooseDoctor(doctor(31, "Dr. Ahmed Sabah", "Shatt Al-Arab"));
  // The first ask must have reached the backend before the doctor changes, or the second could
  // take the delayed answer.
  ASSERT_TRUE(waitForRequests(kSequence, 1));
  con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
  ASSERT_TRUE(waitForRequests(kSequence, 2));
  ASSERT_TRUE(runUntil([&] { return con()->sequence == "2 times"; }));
  // The first answer has come by now.
  ASSERT_TRUE(runUntil([&] { return !backend_.busy(); }));
  // Gives the form time to handle the late answer, which would show here as "9 times".
  runFor(50);
  EXPECT_EQ(con()->sequence, "2 times");
}

// The count belongs to a doctor: another doctor's report never goes out with
// it, whether the new count fails, comes late, or "Add" is pressed first.
TEST_F(ReportSequenceTest, AChangedDoctorsReportCarriesNoOldCount) {
  backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
  const struct {
    const char* name;
    std::function<void(FakeBackend&)> newCount;
  } cases[] = {
      {"the new count fails", [](FakeBackend& b) { b.answerStatus(kSequence, 500); }},
      {"the new count comes after Add",
       [](FakeBackend& b) {
         b.answer(kSequence, {.body = R"json({"status":"success","data":[{"COUNT(*)":8}]})json",
                              .delayMs = 400});
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The case before left its own answer for the count, so the first doctor's is set again: 4
    // gives "5 times".
    backend_.answerJson(kSequence, countAnswer(4));
    backend_.clearRequests();
    openForm();
    con()->fieldDate.setText("2026-3-7");
    con()->chooseDoctor(doctor(31, "Dr. Ahmed Sabah", "Shatt Al-Arab"));
    ASSERT_TRUE(runUntil([&] { return con()->sequence == "5 times"; }));

    // Set only once the first count has arrived, so that it applies to the second doctor's ask
    // alone.
    each.newCount(backend_);
    con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
    EXPECT_EQ(con()->sequence, "") << "cleared with the change";
    con()->chooseItems({"Cardiolol 50 mg"});
    con()->chooseResponse(0, "Positive");
    awaitTask(con()->submitReport());
    // Tells a report without the field from one that sends it empty.
    QString sentSequence = "<none sent>";
    for (const auto& [name, value] : sent(kInsert)) {
      if (name == "sequence") {
        sentSequence = value;
      }
    }
    EXPECT_EQ(sentSequence, "");
    // Outlasts the 400 ms delay, so the late answer arrives while this case's form is still open.
    runFor(500);  // a late count is the new doctor's own
    OverlayHost::instance().clear();
    navigator_->replaceAll("/home");
  }
}

}  // namespace
