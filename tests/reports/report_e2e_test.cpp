// The real bundle against the sandbox backend under a private X server: the
// demo representative files two reports of one doctor, the first asking the
// team leader for help.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>

#include "e2e_session.h"
#include "sandbox_rows.h"

namespace {

const QString kDoctor = QStringLiteral("Dr. Yasmin Fadhel");
const QString kLeader = QStringLiteral("ليلى حسن كريم");

class ReportE2e : public BundleTest {
 protected:
  // Sends `command` and waits for the driver's answer starting with `reply`.
  bool step(DrivenBundle& app, const QString& command, const QString& reply) {
    const qsizetype from = app.err().size();
    app.send(command);
    const bool ok = app.waitFor(reply, from) >= 0;
    EXPECT_TRUE(ok) << command.toStdString() << "\n" << app.err().mid(from).toStdString();
    return ok;
  }

  // A doctor by part of the name in lower case, today's date, two items
  // with their responses.
  void fillVisit(DrivenBundle& app, const QString& secondResponse) {
    step(app, "type doctorSearch yasmin", "typed into doctorSearch");
    step(app, "suggestpick " + kDoctor, "chose " + kDoctor);
    const QDate today = QDate::currentDate();
    step(app, "today",
         QStringLiteral("dated %1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day()));
    step(app, "droppick items Cardiolol 50 mg", "picked items");
    step(app, "droppick items Atorvex 20 mg", "picked items");
    step(app, "dropshut items", "shut items");
    step(app, "droppick response0 Positive", "picked response0");
    step(app, "droppick response1 " + secondResponse, "picked response1");
  }
};

TEST_F(ReportE2e, TwoReportsOfOneDoctorCountOnAndTheLeaderIsAskedForHelp) {
  DrivenBundle app(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
  ASSERT_GE(app.waitFor("route /SignIn"), 0) << app.err().toStdString();
  step(app, "type email rep@kestalon.demo", "typed into email");
  step(app, "type password DemoRep-2026", "typed into password");
  ASSERT_TRUE(step(app, "click signIn", "route /home"));
  ASSERT_TRUE(step(app, "replace /dailyreportform", "route /dailyreportform"));
  grabBoth(app, "report_empty");

  step(app, "type doctorSearch yasmin", "typed into doctorSearch");
  const qsizetype from = app.err().size();
  app.send("suggestions");
  ASSERT_GE(app.waitFor("suggestions ", from), 0);
  EXPECT_TRUE(app.err().mid(from).section('\n', 0, 0).contains(kDoctor)) << app.err().toStdString();
  grabBoth(app, "report_suggestions");

  fillVisit(app, "Negative");
  step(app, "droppick need Team leader", "picked need Team leader");
  step(app, "droppick leader " + kLeader, "picked leader " + kLeader);
  step(app, "write issue The doctor asks for the latest clinical study.", "wrote into issue");
  step(app, "droppick companions MSL", "picked companions MSL");
  step(app, "dropshut companions", "shut companions");
  // "Negative" makes the note required: the form says so and sends nothing.
  step(app, "click submitReport", "clicked submitReport");
  EXPECT_TRUE(app.dialogShows("You have forgotten some requirements."));
  step(app, "back", "back");
  step(app, "error note",
       "error note This is required because the response is negative or requires further "
       "follow-up.");
  step(app, "reveal note", "revealed note");
  grabBoth(app, "report_filled");

  step(app, "write note Prescribes the competitor; a joint visit is planned.", "wrote into note");
  step(app, "click submitReport", "clicked submitReport");
  ASSERT_TRUE(app.dialogShows("The daily report call was successfully added"));
  grabBoth(app, "report_success");

  // "Add more": a new, empty form for the same doctor in the same month.
  ASSERT_TRUE(step(app, "click dialogCancel", "route /dailyreportform"));
  EXPECT_TRUE(app.settle());
  fillVisit(app, "Reminder");
  step(app, "click submitReport", "clicked submitReport");
  ASSERT_TRUE(app.dialogShows("The daily report call was successfully added"));
  ASSERT_TRUE(step(app, "click dialogOk", "route /DatabaseDetailsView"));
  EXPECT_EQ(app.quit(), 0);

  const QString database = data_.path() + "/sandbox.sqlite";
  // The two reports filed last; the seed holds older ones of the doctor.
  auto reports = rowsOf(database,
                        "SELECT report_sequence, report_needs, report_items,"
                        " report_responses, report_visited, users_id FROM reports"
                        " WHERE report_drname = 'Dr. Yasmin Fadhel' ORDER BY report_id DESC"
                        " LIMIT 2");
  std::reverse(reports.begin(), reports.end());
  ASSERT_EQ(reports.size(), 2);
  // The seed may hold visits of this month already: the count goes on from them.
  const int first = reports[0].takeFirst().section(' ', 0, 0).toInt();
  EXPECT_GE(first, 1);
  EXPECT_EQ(reports[1].takeFirst(), QStringLiteral("%1 times").arg(first + 1));
  EXPECT_EQ(reports[0], (QStringList{"Team leader, ليلى حسن كريم", "Cardiolol 50 mg, Atorvex 20 mg",
                                     "Positive, Negative", "Alone, MSL", "1"}));
  EXPECT_EQ(reports[1], (QStringList{"None", "Cardiolol 50 mg, Atorvex 20 mg", "Positive, Reminder",
                                     "Alone", "1"}));
  const auto leader =
      rowsOf(database, "SELECT users_id FROM users WHERE users_email = 'leader@kestalon.demo'");
  ASSERT_EQ(leader.size(), 1);
  const auto requests = rowsOf(database,
                               "SELECT notification_title, notification_body,"
                               " notification_topic, notification_type, notification_page"
                               " FROM notifications WHERE notification_title = 'New Request'"
                               // The seed holds a request of the needs screen as well.
                               " AND notification_content LIKE '%Dr. Yasmin Fadhel%'");
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0],
            (QStringList{"New Request", "Help request By رنا سامي حداد", "user" + leader[0][0],
                         "need", "Team leader, ليلى حسن كريم"}));
}

}  // namespace
