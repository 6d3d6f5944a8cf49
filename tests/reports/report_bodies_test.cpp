// What the report form sends, field for field, in the order the backend
// reads: the insert, the update, the help request and the look-ups.
#include <gtest/gtest.h>

#include "report_fixture.h"

namespace {

// The id 10 comes back in the topic of the help request, as "user10".
const QVariantMap kMazin{{"id", "10"}, {"name", "Mazin Khalil"}, {"zone", "البصرة"}};

// The timestamp the fake time server gives: its clock runs three days ahead.
constexpr qint64 kAheadMs = 3LL * 24 * 3600 * 1000;

// Opens the form for an existing report. Items, responses and visits are single texts joined by ",
// ", and an update without changes must send them back in just this form.
QVariantMap editArguments() {
  return {{"isEdit", true},
          {"visitedType", ""},
          {"reportid", "41"},
          {"date", "2026-02-03"},
          {"drname", "Dr. Ali Hassan"},
          {"zone", "البصرة"},
          {"sequence", "2 times"},
          {"items", "Cardiolol 50 mg, Atorvex 20 mg"},
          {"responses", "Negative, Positive"},
          {"visit", "Alone"},
          {"need", "Team leader, Layla Karim"},
          {"issue", "No Issue"},
          {"note", "No Notes"}};
}

class ReportBodiesTest : public ReportTest {
 protected:
  void SetUp() override {
    // The base set-up comes first; the clock and the answers below are settings on top of it.
    ReportTest::SetUp();
    // Three days are far more than the five seconds allowed in withoutTimestamp(), so a timestamp
    // taken from the local clock would fail there.
    sntp_.setOffsetMs(kAheadMs);
    backend_.answerJson(kInsert, QJsonObject{{"status", "success"}});
    backend_.answerJson(kUpdate, QJsonObject{{"status", "success"}});
  }

  void submit() {
    awaitTask(con()->submitReport());
    // Gives work that the submission has queued a moment to run before the caller looks at the
    // results.
    runFor(20);
  }

  // The timestamp sent, checked against the time server's clock; "" in its place.
  static Fields withoutTimestamp(Fields fields) {
    // Works on its own copy of the fields. Once checked, the changing value is blanked, so the
    // whole list can be compared with a fixed one.
    for (auto& field : fields) {
      if (field.first == "timestamp") {
        const QDateTime sent = QDateTime::fromString(field.second, "yyyy-MM-dd HH:mm:ss");
        const QDateTime expected = QDateTime::currentDateTime().addMSecs(kAheadMs);
        // The limit holds in both directions and leaves room for the time between sending and
        // checking.
        EXPECT_LE(qAbs(sent.secsTo(expected)), 5) << field.second.toStdString();
        field.second.clear();
      }
    }
    return fields;
  }
};

// The last case picks a leader and writes an issue before going back to "None". Both must be gone
// from the body, or the report would name a leader whose help is no longer wanted.
TEST_F(ReportBodiesTest, InsertSendsNineteenFieldsBehindDbName) {
  struct Case {
    const char* name;
    std::function<void(DailyReporFormtCon&)> need;
    QString needs;
    QString issue;
  };
  const Case cases[] = {
      {"need None", [](DailyReporFormtCon&) {}, "None", ""},
      {"a leader",
       [](DailyReporFormtCon& c) {
         // The need is set before the leader, since a later change to "None" drops the leader, as
         // the third case shows.
         c.updateNeeds("Team leader");
         c.chooseLeader(kLayla);
         c.issue.setText("Needs the latest study");
       },
       "Team leader, Layla Karim", "Needs the latest study"},
      {"a leader, then None",
       [](DailyReporFormtCon& c) {
         c.updateNeeds("Team leader");
         c.chooseLeader(kLayla);
         c.issue.setText("Needs the latest study");
         c.updateNeeds("None");
       },
       "None", ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    backend_.clearRequests();
    // A new form for each case, so no choice carries over from the one before.
    openForm();
    fillForm(*con());
    each.need(*con());
    submit();
    // The comparison covers the order as well as the names and values, and a missing or extra
    // field fails it. The field date goes out as typed, without zero padding.
    const Fields expected{{"dbName", "DemoPharma"},
                          {"drid", "12"},
                          {"timestamp", ""},
                          {"fieldate", "2026-3-7"},
                          {"drname", "Dr. Yasmin Fadhel"},
                          {"drClass", "A"},
                          {"speciality", "Cardiology"},
                          {"pharmacy", "Al-Zubair Pharmacy"},
                          {"region", "Al-Ashar"},
                          {"zone", kBasra},
                          {"sequence", ""},
                          {"items", "Cardiolol 50 mg, Atorvex 20 mg"},
                          {"responses", "Positive, Reminder"},
                          {"visited", "Alone, MSL"},
                          {"needs", each.needs},
                          {"issueDescription", each.issue},
                          {"note", "Asked for samples"},
                          {"usersid", "1"},
                          {"usersname", "Rana Haddad"},
                          {"visitedType", "Face to Face"}};
    EXPECT_EQ(withoutTimestamp(sent(kInsert)), expected);
  }
}

TEST_F(ReportBodiesTest, HelpRequestAfterAnInsertGoesToTheLeader) {
  openForm();
  fillForm(*con());
  con()->updateNeeds("Team leader");
  con()->chooseLeader(kLayla);
  con()->issue.setText("Needs the latest study");
  submit();
  // submit() does not wait for the help request, so its arrival is awaited here.
  ASSERT_TRUE(waitForRequests(kNotify));
  // The topic is "user" followed by the leader's id, and the page repeats the need text of the
  // report. The content names the doctor and zone before the issue.
  const Fields expected{{"dbName", "DemoPharma"},
                        {"timestamp", ""},
                        {"title", "New Request"},
                        {"body", "Help request By Rana Haddad"},
                        {"topic", "user3"},
                        {"content",
                         "Issue descripition on Dr. Yasmin Fadhel from البصرة zone:\n"
                         "Needs the latest study"},
                        {"type", "need"},
                        {"page", "Team leader, Layla Karim"}};
  EXPECT_EQ(withoutTimestamp(sent(kNotify)), expected);
}

TEST_F(ReportBodiesTest, NoHelpRequestForTheNeedNone) {
  openForm();
  fillForm(*con());
  submit();
  // Shows that the report itself went out. Otherwise a submission that sent nothing would pass the
  // check below.
  ASSERT_EQ(backend_.requestsTo(kInsert).size(), 1);
  runFor(100);
  EXPECT_TRUE(backend_.requestsTo(kNotify).isEmpty());
}

// An update asks for help only when a leader was chosen in this form. The first case still names
// Layla Karim in its need, but that text came with the report, so no request follows.
TEST_F(ReportBodiesTest, UpdateSendsTenFieldsAndAsksHelpOnlyOfAChosenLeader) {
  struct Case {
    const char* name;
    std::function<void(DailyReporFormtCon&)> change;
    QString needs;
    QString topic;  // of the help request, "" for none
  };
  const Case cases[] = {
      {"need kept", [](DailyReporFormtCon&) {}, "Team leader, Layla Karim", ""},
      {"need changed",
       [](DailyReporFormtCon& c) {
         c.updateNeeds("Supervisor");
         c.chooseLeader(kMazin);
       },
       "Supervisor, Mazin Khalil", "user10"},
      {"need changed to None", [](DailyReporFormtCon& c) { c.updateNeeds("None"); }, "None", ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    backend_.clearRequests();
    openForm(editArguments());
    each.change(*con());
    submit();
    // There is no timestamp in an update, so the fields are compared as they were sent.
    const Fields expected{{"dbName", "DemoPharma"},
                          {"fieldDate", "2026-02-03"},
                          {"sequence", "2 times"},
                          {"items", "Cardiolol 50 mg, Atorvex 20 mg"},
                          {"responses", "Negative, Positive"},
                          {"visited", "Alone"},
                          {"needs", each.needs},
                          {"issueDescription", "No Issue"},
                          {"note", "No Notes"},
                          {"visitedType", ""},
                          {"reportid", "41"}};
    EXPECT_EQ(sent(kUpdate), expected);
    EXPECT_EQ(result_->toString(), "done") << "the grid reloads";
    // The help request is not awaited by the form: it may come later.
    if (each.topic.isEmpty()) {
      runFor(100);
    } else {
      ASSERT_TRUE(waitForRequests(kNotify));
    }
    const Fields help = sent(kNotify);
    if (each.topic.isEmpty()) {
      EXPECT_TRUE(help.isEmpty());
    } else {
      // ASSERT, because the lines below read by position: 4 is the topic, 5 the content and 7 the
      // page.
      ASSERT_EQ(help.size(), 8);
      EXPECT_EQ(help[4], (QPair<QString, QString>{"topic", each.topic}));
      EXPECT_EQ(help[5].second, "Issue descripition on Dr. Ali Hassan from البصرة zone:\nNo Issue");
      EXPECT_EQ(help[7].second, each.needs);
    }
  }
}

TEST_F(ReportBodiesTest, LookUpsSendTheirFields) {
  backend_.answerJson(kDrname, success({doctorRow(12, "Dr. Yasmin Fadhel", "Al-Zubair")}));
  // The answers to the leader and sequence look-ups hold no results, which is enough here: the
  // fields sent are what counts.
  backend_.answerJson(kLeaders, success({}));
  backend_.answerJson(kSequence, countAnswer(0));
  openForm();
  awaitTask(con()->getDataLoca("yas"));
  EXPECT_EQ(sent(kDrname), (Fields{{"dbName", "DemoPharma"}, {"myzone", kBasra}}));
  awaitTask(con()->getLeaderList("", "Team leader"));
  // Leaders are looked up in the database "users", so the company goes along as a field of its own
  // and not as dbName.
  EXPECT_EQ(sent(kLeaders),
            (Fields{{"dbName", "users"}, {"position", "Team leader"}, {"company", "DemoPharma"}}));
  // The date is set before the doctor, because choosing the doctor starts the sequence request and
  // that request carries the date.
  con()->fieldDate.setText("2026-3-7");
  con()->chooseDoctor(doctor(12, "Dr. Yasmin Fadhel", "Al-Zubair"));
  ASSERT_TRUE(waitForRequests(kSequence));
  // The field named "month" holds the full date text, day included, just as it stands in the form.
  EXPECT_EQ(sent(kSequence),
            (Fields{{"dbName", "DemoPharma"}, {"drid", "12"}, {"id", "1"}, {"month", "2026-3-7"}}));
}

}  // namespace
