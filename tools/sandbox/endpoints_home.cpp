// /API/announcement/ and /API/contact/: the announcements the home screen
// shows, with seed rows for the demo companies, and the messages of its
// Contact Us form.
#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// Two tables in one text, run by a single execute call. Deadlines and timestamps are kept as text,
// which matters for sorting and comparing them.
const char* const kHomeSchema = R"(
CREATE TABLE IF NOT EXISTS announcements (
  ann_id INTEGER PRIMARY KEY AUTOINCREMENT,
  ann_db TEXT NOT NULL,
  ann_title TEXT NOT NULL,
  ann_description TEXT NOT NULL,
  ann_deadline TEXT NOT NULL,
  ann_select TEXT NOT NULL,
  ann_for TEXT NOT NULL,
  ann_by TEXT NOT NULL,
  ann_timestamp TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS contact_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  db TEXT NOT NULL,
  to_email TEXT NOT NULL,
  message TEXT NOT NULL,
  user_id TEXT NOT NULL,
  user_name TEXT NOT NULL,
  type TEXT NOT NULL,
  received TEXT NOT NULL
);
)";

// One announcement to seed. The texts are UTF-8, some of them Arabic, and so have to be read with
// fromUtf8.
struct Seed {
  const char* company;
  const char* title;
  const char* description;
  int daysLeft;  // the deadline, counted from the day of seeding
  const char* select;
  const char* audience;  // ann_for: the author's identifier first
  const char* by;
};

// Every title and every audience kind of the demo accounts (see demo_accounts.json):
// 1 the representative, 2 the MSL, 3 the team leader, 4 H.R., 5 the manager,
// 7 the representative of "talvor".
const Seed kSeeds[] = {
    {"DemoPharma", "News", "Quarterly results meeting on Sunday at 10:00 in the main hall.", 14,
     "All", "5, All", "كريم جواد عزيز"},
    {"DemoPharma", "Attention", "Basra team: send last week's visit reports by Thursday.", 7,
     "To Zone", "4, البصرة", "سارة علي نوري"},
    {"DemoPharma", "Offer", "New samples of Cardiolol 50 mg for every representative this month.",
     10, "To Position", "5, Medical Rep.", "كريم جواد عزيز"},
    {"DemoPharma", "Task", "Prepare the team plan for next month and share it by Friday.", 5,
     "To Name", "4, ليلى حسن كريم", "سارة علي نوري"},
    {"DemoPharma", "Campaign", "The winter vitamin campaign starts next week in every zone.", 21,
     "All", "5, All", "كريم جواد عزيز"},
    {"DemoPharma", "Task", "MSL round table on Tuesday: bring the assessment sheets.", 6,
     "To Position", "2, MSL", "عمر خالد صالح"},
    {"DemoPharma", "Attention", "Karkh office: the car park is closed on Monday.", 4, "To Zone",
     "5, بغداد /الكرخ", "كريم جواد عزيز"},
    {"DemoPharma", "News", "Last month's training is over; the slides are in the gallery.", -3,
     "All", "5, All", "كريم جواد عزيز"},
    {"talvor", "News", "Invoices of the new drug stores are now checked within a day.", 12, "All",
     "7, All", "Talvor office"},
};

// Fills the table only while it has no rows for any company, so announcements added later are
// neither doubled nor mixed with fresh seeds at a restart.
void seedAnnouncements(Database& db) {
  // COUNT(*) gives one row even for an empty table, so first() has a row to read.
  if (db.query("SELECT COUNT(*) AS n FROM announcements").first()["n"].toLongLong() != 0) {
    return;
  }
  const QDate today = QDate::currentDate();
  // Taken once for all seeds. Their timestamps are therefore equal, and get_ann falls back on
  // ann_id, which shows them in the order of kSeeds.
  const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
  for (const Seed& s : kSeeds) {
    // Deadlines move with the day of seeding: on 2026-03-10, 14 days left gives 2026-03-24 and -3
    // gives 2026-03-07. The latter has already passed, so a request that starts from that day
    // doesn't list it.
    db.query(
        "INSERT INTO announcements (ann_db, ann_title, ann_description, ann_deadline, ann_select,"
        " ann_for, ann_by, ann_timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {QString::fromUtf8(s.company), QString::fromUtf8(s.title), QString::fromUtf8(s.description),
         today.addDays(s.daysLeft).toString("yyyy-MM-dd"), QString::fromUtf8(s.select),
         QString::fromUtf8(s.audience), QString::fromUtf8(s.by), now});
  }
}

// Deadlines are written "yyyy-M-d" by the announcement form and "yyyy-MM-dd"
// by the seeds.
QDate dateOf(const QString& text) {
  // "2026-3-7" lacks the two-digit month and day, fails here and is read by the second form. A
  // text that fits neither gives an invalid date, which callers have to test for.
  QDate date = QDate::fromString(text.trimmed(), "yyyy-MM-dd");
  if (!date.isValid()) {
    date = QDate::fromString(text.trimmed(), "yyyy-M-d");
  }
  return date;
}

}  // namespace

// The tables have to exist before the seeds go in, and both before the handlers can run. The
// handlers keep a reference to `data`, which must live as long as they may be called.
void addHomeEndpoints(SandboxServer& server, SandboxData& data) {
  data.db().execute(QString::fromLatin1(kHomeSchema));
  seedAnnouncements(data.db());

  server.addEndpoint("/API/announcement/get_ann.php", [&data](const SandboxRequest& request) {
    // Not the deadline of one announcement but the earliest one wanted: the answer holds what ends
    // on this day or later.
    const QDate from = dateOf(request.value("deadline"));
    // Without a readable date there is nothing to compare with, so the request fails instead of
    // getting an empty list.
    if (!from.isValid()) {
      return QJsonObject{{"status", "fail"}};
    }
    // Fetches all announcements of the company; the deadline is not part of the SQL because it is
    // stored in two forms. As text, "2026-3-7" would sort after "2026-12-01", since "3" is greater
    // than "1".
    const auto rows = data.db().query(
        "SELECT ann_id, ann_title, ann_description, ann_deadline, ann_select, ann_for, ann_by,"
        " ann_timestamp FROM announcements WHERE ann_db = ? ORDER BY ann_timestamp DESC, ann_id",
        {request.value("dbName")});
    QJsonArray list;
    for (const QVariantMap& row : rows) {
      const QDate deadline = dateOf(row["ann_deadline"].toString());
      // An announcement still shows on the day of its deadline. One whose deadline can't be read
      // is left out.
      if (deadline.isValid() && deadline >= from) {
        list.append(toJson(row));
      }
    }
    return QJsonObject{{"status", "success"}, {"data", list}};
  });

  // The message is only kept in the table, and no mail is sent from here. The time of receipt
  // comes from the server's clock, not from the request.
  server.addEndpoint("/API/contact/contactus.php", [&data](const SandboxRequest& request) {
    data.db().query(
        "INSERT INTO contact_messages (db, to_email, message, user_id, user_name, type, received)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("toEmail"), request.value("message"),
         request.value("userID"), request.value("userName"), request.value("type"),
         QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")});
    return QJsonObject{{"status", "success"}};
  });
}
