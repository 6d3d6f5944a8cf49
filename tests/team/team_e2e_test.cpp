// Leave, needs and announcements end to end: the real bundle against the
// sandbox under a private X server, each demo user in a home folder of their
// own, with pictures of every screen in both themes in build/screenshots/.
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>

#include "e2e_session.h"
#include "qt_print.h"

namespace {

// Plays a representative, a team leader and an H.R. user in turn, and checks that what one of them
// does reaches the others. Each step starts the application for one user, sends it text commands,
// reads the replies from its error output and quits before the next user starts. What passes
// between users goes through the sandbox backend, while each user's session stays in a home folder
// that later runs open again. Because an inbox holds only what came after its user signed in, a
// user who is to receive a message must have had a first run before it is sent. Lists are asked
// again until they show the expected text, since they fill after their screen opens.
struct Member {
  const char* email;
  const char* password;
};
const Member kRep{"rep@kestalon.demo", "DemoRep-2026"};
const Member kLead{"leader@kestalon.demo", "DemoLead-2026"};
const Member kHr{"hr@kestalon.demo", "DemoHr-2026"};

// The test framework builds a new fixture object for each test, so the three home folders start
// empty and each user signs in once per test.
class TeamE2e : public BundleTest {
 protected:
  // A signed-in run of `member` in `home`: a fresh home signs in, a home of an
  // earlier run opens on the home screen.
  std::unique_ptr<App> run(const QTemporaryDir& home, const Member& member) {
    // The home decides what the run starts with, so a member has to be paired with the same folder
    // throughout a test.
    auto app = startApp(home.path());
    // The marker is the test's own file, not the application's. It is written after the sign-in
    // checks, and later runs in this home then wait for the home screen instead of signing in.
    if (!QFile::exists(home.path() + "/.signedIn")) {
      EXPECT_TRUE(signIn(*app, member.email, member.password)) << app->err().toStdString();
      EXPECT_TRUE(topicsStored(home.path()));
      QFile mark(home.path() + "/.signedIn");
      // Opening the file creates it, and it stays empty, since only its existence is tested.
      mark.open(QIODevice::WriteOnly);
    } else {
      EXPECT_GE(app->waitFor("route /home"), 0) << app->err().toStdString();
    }
    EXPECT_TRUE(app->settle());
    return app;
  }

  static QString ask(App& app, const QString& command, const QString& prefix) {
    return app.reply(command, prefix);
  }
  // The cells `cell` of the grid on top, in the order shown.
  static QStringList gridColumn(App& app, const QString& cell) {
    // A reply such as "status: Pending | Refused | summary" gives Pending and Refused. Only the
    // text up to the first colon is cut, so a cell may hold one itself. An empty grid still
    // reports its summary, so the list comes back empty.
    const QString grid = ask(app, "grid " + cell, "grid ");
    QStringList cells = grid.section(": ", 1).split(" | ");
    cells.removeLast();  // the summary
    return cells;
  }
  // A report of `command` once it holds `text` (asked again for a generous while).
  static QString waitReport(App& app, const QString& command, const QString& text) {
    // The command's own name serves as the reply's prefix, so this fits only reports that begin
    // with the name of their command. The text is a condition to wait for; callers still check the
    // returned report themselves.
    return answerWhen([&] { return ask(app, command, command + " "); },
                      [&](const QString& shown) { return shown.contains(text); });
  }
  // The first cell `cell` of the grid on top once it is `expected`.
  static QString firstCellOnce(App& app, const QString& cell, const QString& expected) {
    // An empty grid gives an empty string instead of an invalid access, so the question can be
    // repeated while the rows are still loading.
    return answerOnce([&] { return gridColumn(app, cell).value(0); }, expected);
  }
  // The inbox of the signed-in user once it holds `text`.
  static QString inboxWith(App& app, const QString& text) {
    // An inbox fetches a second after it starts: home's, when there is one, has
    // fetched before the inbox screen opens over it, and the one it shows after.
    if (app.reply("inboxfetched", "inboxfetched ") != "none") {
      // Waiting here first keeps the fetch of the home screen's inbox from being taken for that of
      // the inbox screen opened next.
      EXPECT_TRUE(inboxFetched(app));
    }
    EXPECT_TRUE(leadsTo(app, "open /NotificationPage", "/NotificationPage"));
    EXPECT_TRUE(inboxFetched(app));
    return waitReport(app, "teaminbox", text);
  }
  static QString dayFromToday(int days) {
    // Days are counted from today so that the dates stay in the future whenever the test runs.
    // Month and day carry no leading zero, as in 2026-3-9.
    const QDate day = QDate::currentDate().addDays(days);
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
  }

  QTemporaryDir repHome_;
  QTemporaryDir leaderHome_;
  QTemporaryDir hrHome_;
};

// The request passes two levels. The leader's approval moves it from Pending to Waiting for final
// decision, and H.R. then refuses it. After each decision the representative's inbox must tell of
// it, the second time with the reason.
TEST_F(TeamE2e, LeaveIsRequestedApprovedFirstThenRefusedWithAReason) {
  auto rep = run(repHome_, kRep);
  ASSERT_TRUE(leadsTo(*rep, "tap Vacation", "/vacationview"));
  ASSERT_TRUE(loaded(*rep));
  // The number of rows is taken before the request is made, so the check for one more row does not
  // depend on what the sandbox already holds.
  const int before = gridColumn(*rep, "usersname").size();
  ASSERT_TRUE(leadsTo(*rep, "click addVacation", "/vacationinsert"));
  rep->send("type vacationDays 3");
  rep->send("date vacationStart " + dayFromToday(10));
  EXPECT_EQ(ask(*rep, "droppick vacationReason Ordinary leave", "picked "),
            "vacationReason Ordinary leave");
  EXPECT_EQ(ask(*rep, "droppick vacationLeaders ليلى حسن كريم", "picked "),
            "vacationLeaders ليلى حسن كريم");
  // The list of leaders is shut by a command of its own before the picture; the list of reasons
  // above gets no such step.
  rep->send("dropshut vacationLeaders");
  grabBoth(*rep, "leave_form");
  ASSERT_TRUE(leadsTo(*rep, "click addNewVacation", "/vacationview")) << rep->err().toStdString();
  EXPECT_TRUE(rep->dialogShows("A new vacation has been added"));
  rep->send("back");
  // Polled, because the list may still be loading after the dialog has closed.
  ASSERT_TRUE(runUntil([&] { return gridColumn(*rep, "usersname").size() == before + 1; }));
  EXPECT_EQ(gridColumn(*rep, "status").value(0), "Pending");
  grabBoth(*rep, "leave_list_representative");
  EXPECT_EQ(rep->quit(), 0);

  auto leader = run(leaderHome_, kLead);
  ASSERT_TRUE(leadsTo(*leader, "tap Vacation", "/vacationview"));
  ASSERT_TRUE(loaded(*leader));
  // The newest request is expected in the first row. Checking its name and status first makes sure
  // that the commands on row 0 below act on the right one.
  EXPECT_EQ(gridColumn(*leader, "usersname").value(0), "رنا سامي حداد");
  EXPECT_EQ(gridColumn(*leader, "status").value(0), "Pending");
  EXPECT_EQ(ask(*leader, "gridtap 0 usersname", "menu "), "Approve | Refuse");
  leader->send("menuchoose Approve");
  EXPECT_TRUE(leader->dialogShows("The vacation request has been approved"));
  leader->send("back");
  EXPECT_TRUE(leader->dialogGone("The vacation request has been approved"));
  // The leader's yes is not final, so the row must not read Approved yet.
  EXPECT_EQ(firstCellOnce(*leader, "status", "Waiting for final decision"),
            "Waiting for final decision");
  EXPECT_EQ(leader->quit(), 0);

  rep = run(repHome_, kRep);
  EXPECT_TRUE(
      inboxWith(*rep, "pre-approved")
          .contains("Vacation Answer: Your vacation has been pre-approved by ليلى حسن كريم, "
                    "Please waiting for final decision"));
  EXPECT_EQ(rep->quit(), 0);

  auto hr = run(hrHome_, kHr);
  ASSERT_TRUE(leadsTo(*hr, "tap Vacation", "/vacationview"));
  ASSERT_TRUE(loaded(*hr));
  // H.R. is expected to see requests in all four states, not only those waiting for a final
  // decision, and the new one comes first.
  const QStringList marks = gridColumn(*hr, "status");
  EXPECT_EQ(marks.value(0), "Waiting for final decision");
  for (const char* mark : {"Pending", "Waiting for final decision", "Approved", "Refused"}) {
    EXPECT_TRUE(marks.contains(mark)) << mark << " in " << marks.join(", ").toStdString();
  }
  grabBoth(*hr, "leave_grid");
  // Two commands open this dialog, the row's menu and then its choice. It is cancelled after the
  // pictures, so the row is still undecided when the refusal is made below.
  grabDialogBoth(*hr, "leave_refusal", {"gridtap 0 usersname", "menuchoose Refuse"},
                 "Refuse Reason", "click refuseCancel");
  EXPECT_EQ(ask(*hr, "gridtap 0 usersname", "menu "), "Approve | Refuse");
  hr->send("menuchoose Refuse");
  ASSERT_TRUE(hr->dialogShows("Refuse Reason"));
  // The reason typed here is the text looked for in the representative's inbox at the end.
  hr->send("write refuseReason Busy season at the office");
  hr->send("click refuseSubmit");
  EXPECT_TRUE(hr->dialogShows("The vacation request has been refused"));
  hr->send("back");
  EXPECT_TRUE(hr->dialogGone("The vacation request has been refused"));
  EXPECT_EQ(firstCellOnce(*hr, "status", "Refused"), "Refused");
  // A level is decided once: the backend refuses a second decision. The
  // snackbar takes the theme it is shown in.
  for (const QString theme : {"light", "dark"}) {
    hr->send("theme " + theme);
    hr->waitFor("theme " + theme);
    // The menu offers both choices even on a decided row, so the request does go out and the
    // answer has to come from the backend.
    EXPECT_EQ(ask(*hr, "gridtap 0 usersname", "menu "), "Approve | Refuse");
    hr->send("menuchoose Approve");
    EXPECT_EQ(waitReport(*hr, "snack", "Attention"),
              "Attention !! | The vacation request already has been approved.");
    EXPECT_TRUE(hr->settle());
    EXPECT_TRUE(hr->grab("leave_already_decided_" + theme + ".png"));
    hr->send("click snackOk");
    // The snackbar must be gone before the next round, or the wait for its text could be met by
    // the old one.
    EXPECT_TRUE(hr->reportShows("snack", "none"));
  }
  hr->send("theme light");
  // The two late approvals must have left the earlier decision as it was.
  EXPECT_EQ(gridColumn(*hr, "status").value(0), "Refused");
  EXPECT_EQ(hr->quit(), 0);

  rep = run(repHome_, kRep);
  EXPECT_TRUE(
      inboxWith(*rep, "following reason")
          .contains("Vacation Answer: Your vacation has been Refused By - سارة علي نوري for "
                    "the following reason: Busy season at the office"));
  EXPECT_EQ(rep->quit(), 0);
}

// The same need is seen from both sides: the representative's card offers Reminder and the
// leader's offers Done. Marking it done must empty the leader's list, and the reminder must be in
// the leader's inbox.
TEST_F(TeamE2e, RepresentativeRemindsAndTheLeaderMarksTheNeedDone) {
  // The inbox holds what came after its user signed in.
  auto leader = run(leaderHome_, kLead);
  EXPECT_EQ(leader->quit(), 0);

  auto rep = run(repHome_, kRep);
  ASSERT_TRUE(leadsTo(*rep, "tap Needs Request", "/NeedsRequsetView"));
  ASSERT_TRUE(loaded(*rep));
  // The mark stands between a card's text and its button, so waiting for it means waiting for a
  // card. Comparing the whole report also shows that there is just one.
  EXPECT_EQ(waitReport(*rep, "teamneeds", "#"),
            "Request for:/Team leader, ليلى حسن كريم # Reminder");
  grabBoth(*rep, "needs_representative");
  rep->send("teamneedpress 0");
  EXPECT_TRUE(rep->dialogShows("Reminder has been successfully sent."));
  EXPECT_EQ(rep->quit(), 0);

  leader = run(leaderHome_, kLead);
  ASSERT_TRUE(leadsTo(*leader, "tap Needs Request", "/NeedsRequsetView"));
  ASSERT_TRUE(loaded(*leader));
  EXPECT_EQ(waitReport(*leader, "teamneeds", "#"), "Help request By رنا سامي حداد # Done");
  grabBoth(*leader, "needs_leader");
  leader->send("teamneedpress 0");
  EXPECT_TRUE(leader->dialogShows("Thank you for helping"));
  // The word none is what the report gives once no card is left.
  EXPECT_EQ(waitReport(*leader, "teamneeds", "none"), "none");
  EXPECT_TRUE(inboxWith(*leader, "Reminder for Help").contains("Reminder for Help"));
  EXPECT_EQ(leader->quit(), 0);
}

// The notice goes to one zone and is then looked for on the home screen and in the inbox of a
// representative there. H.R. afterwards changes its text and deletes it, working on the first card
// each time.
TEST_F(TeamE2e, HrPublishesToTheRepresentativesZoneThenEditsAndDeletes) {
  const QString notice = "Attention: Basra team: training day on Thursday.";
  // Signed in before the announcement: its inbox holds what came after.
  auto rep = run(repHome_, kRep);
  // Checked before publishing, so that finding the notice later shows it came from this test.
  EXPECT_FALSE(ask(*rep, "cards", "cards ").contains(notice));
  EXPECT_EQ(rep->quit(), 0);

  auto hr = run(hrHome_, kHr);
  ASSERT_TRUE(leadsTo(*hr, "click manageAnnouncements", "/AnnPageView"));
  ASSERT_TRUE(loaded(*hr));
  EXPECT_TRUE(waitReport(*hr, "teamanns", "[out of date]")
                  .contains("Attention: Send the leave plans of the first quarter to H.R. [out of "
                            "date]"));
  grabBoth(*hr, "announcement_list");
  const QStringList cards = ask(*hr, "teamanns", "teamanns ").split(" | ");
  // The position in the report is the card number the next command expects. The wait above has
  // already seen an out-of-date card, so the search is expected to find one; without a match it
  // would give the number of cards, one past the last.
  const int past = static_cast<int>(
      std::find_if(cards.begin(), cards.end(),
                   [](const QString& card) { return card.endsWith("[out of date]"); }) -
      cards.begin());
  hr->send(QStringLiteral("teamannshow %1").arg(past));
  grabBoth(*hr, "announcement_list_out_of_date");
  ASSERT_TRUE(leadsTo(*hr, "click addAnnouncement", "/AnnFormView"));
  EXPECT_EQ(ask(*hr, "droppick annTitle Attention", "picked "), "annTitle Attention");
  hr->send("write annDescription Basra team: training day on Thursday.");
  hr->send("date annDeadline " + dayFromToday(5));
  // The kind of audience is chosen before the audience itself.
  EXPECT_EQ(ask(*hr, "droppick annWhom To Zone", "picked "), "annWhom To Zone");
  EXPECT_EQ(ask(*hr, "droppick annAudience البصرة", "picked "), "annAudience البصرة");
  hr->send("dropshut annAudience");
  grabBoth(*hr, "announcement_form");
  ASSERT_TRUE(leadsTo(*hr, "click annSave", "/AnnPageView")) << hr->err().toStdString();
  ASSERT_TRUE(loaded(*hr));
  // The notice has to open the report, not merely appear in it, because the later commands address
  // it as card 0.
  EXPECT_TRUE(waitReport(*hr, "teamanns", notice).startsWith(notice));
  EXPECT_EQ(hr->quit(), 0);

  // A new run of the home screen fetches the announcements again.
  rep = run(repHome_, kRep);
  EXPECT_TRUE(waitReport(*rep, "cards", notice).contains(notice));
  EXPECT_TRUE(inboxWith(*rep, "Basra team").contains("New Attention: Basra team: training day"));
  // Replacing the home route builds the screen anew, so the card must come back from a second
  // fetch within the same run.
  ASSERT_TRUE(leadsTo(*rep, "replace /home", "/home"));
  EXPECT_TRUE(waitReport(*rep, "cards", notice).contains(notice));
  EXPECT_TRUE(rep->settle());
  // The newest announcement is the carousel's first card.
  ASSERT_TRUE(leadsTo(*rep, "tap announcementCard", "/AnnouncementDetailsPage"))
      << rep->err().toStdString();
  grabBoth(*rep, "announcement_details");
  EXPECT_EQ(rep->quit(), 0);

  hr = run(hrHome_, kHr);
  ASSERT_TRUE(leadsTo(*hr, "click manageAnnouncements", "/AnnPageView"));
  ASSERT_TRUE(loaded(*hr));
  // Edit and delete below go by position, so the test stops here if another announcement stands
  // first.
  ASSERT_TRUE(waitReport(*hr, "teamanns", notice).startsWith(notice));
  ASSERT_TRUE(leadsTo(*hr, "teamannpress 0 edit", "/AnnFormView"));
  // The position in the output is noted before the command is sent, so the wait sees only what
  // this write reports.
  const qsizetype written = hr->err().size();
  hr->send("write annDescription Basra team: training day moved to Friday.");
  EXPECT_GE(hr->waitFor("wrote into annDescription", written), 0);
  ASSERT_TRUE(leadsTo(*hr, "click annSave", "/AnnPageView"));
  const QString edited = "Attention: Basra team: training day moved to Friday.";
  // The old wording must be replaced and not added to, which the match from the start of the
  // report shows.
  EXPECT_TRUE(waitReport(*hr, "teamanns", edited).startsWith(edited));
  hr->send("teamannpress 0 delete");
  ASSERT_TRUE(hr->dialogShows("Are you sure you want to delete this Attention?"));
  hr->send("click dialogOk");
  EXPECT_TRUE(hr->dialogShows("The selection has been deleted"));
  hr->send("back");
  // The words looked for are common to the first and the edited wording, so the check fails if
  // either of them is still listed.
  EXPECT_FALSE(answerWhen([&] { return ask(*hr, "teamanns", "teamanns "); },
                          [](const QString& anns) {
                            return !anns.contains("Basra team: training day");
                          })
                   .contains("Basra team: training day"));
  EXPECT_EQ(hr->quit(), 0);
}

}  // namespace
