/*
 * Creates the reports table and, for a company without reports, writes a regular series for two
 * representatives. The colleague's account is found or added first, then each user's days are
 * walked from the oldest to today. A running counter chooses the doctor, the items, the note and
 * the late entries, so the pattern has no random part and depends only on the current time and the
 * tables read. The users, doctors and report_items tables must exist and be filled before this
 * runs.
 */
#include "seed_report_db.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include "database.h"
#include "sandbox_data.h"

namespace {

// A report copies the doctor's name, class, pharmacy and so on beside dr_id, so later changes in
// the directory leave old reports as they were. report_fieldate is the day of the visit,
// report_timestamp the moment of entry.
const char* const kReportsSchema = R"(
CREATE TABLE IF NOT EXISTS reports (
  report_id INTEGER PRIMARY KEY AUTOINCREMENT,
  report_db TEXT NOT NULL,
  dr_id INTEGER,
  report_timestamp TEXT NOT NULL,
  report_fieldate TEXT NOT NULL,
  report_drname TEXT NOT NULL DEFAULT '',
  report_class TEXT NOT NULL DEFAULT '',
  report_speciality TEXT NOT NULL DEFAULT '',
  report_pharmacy TEXT NOT NULL DEFAULT '',
  report_region TEXT NOT NULL DEFAULT '',
  report_zone TEXT NOT NULL DEFAULT '',
  report_sequence TEXT NOT NULL DEFAULT '',
  report_items TEXT NOT NULL DEFAULT '',
  report_responses TEXT NOT NULL DEFAULT '',
  report_visited TEXT NOT NULL DEFAULT '',
  report_needs TEXT NOT NULL DEFAULT '',
  report_issue_description TEXT,
  report_note TEXT,
  users_id INTEGER NOT NULL,
  report_usersname TEXT NOT NULL DEFAULT '',
  report_visited_type TEXT
);
CREATE INDEX IF NOT EXISTS reports_by_user ON reports (report_db, users_id, report_fieldate);
)";

// The walk includes both ends, day 45 back and today, so it passes 46 dates before Fridays are
// dropped.
constexpr int kSeedDays = 45;
// The last report of each group of this size is the late one: counts 5, 11, 17 and so on.
constexpr int kLateEvery = 6;

const char* const kSeedNotes[] = {
    "The doctor asked for samples on the next visit.",
    "Good discussion; follow up on the dosage questions.",
    "The doctor was busy; a short call only.",
};

// The colleague is added like a demo account that no password opens.
qint64 seedColleague(Database& db, const QString& company) {
  const QString email = QStringLiteral("zahraa.mahdi@kestalon.demo");
  const QList<QVariantMap> known =
      db.query("SELECT users_id FROM users WHERE users_email = ?", {email});
  // An existing account is used as it is, so a second run adds no duplicate and changes no field.
  if (!known.isEmpty()) {
    return known.first()["users_id"].toLongLong();
  }
  QByteArray salt(16, '\0');
  QByteArray hash(32, '\0');
  // fillRange counts 32-bit words: 4 fill the 16 bytes of the salt and 8 the 32 of the hash. The
  // counts must change together with the array sizes, or the fill runs past the end or leaves
  // zeros.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(hash.data()), 8);
  db.query(
      "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
      " users_position, users_zone, users_rule, users_company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {QStringLiteral("Zahraa Mahdi"), email, salt, hash, QStringLiteral("Medical Rep."),
       QStringLiteral("النجف"), 0, company});
  return db.lastInsertId();
}

void seedReportsOf(Database& db, const QString& company, const QVariantMap& user) {
  const QList<QVariantMap> doctors =
      db.query("SELECT * FROM doctors WHERE survey_db = ? AND survey_zone = ? ORDER BY survey_id",
               {company, user["users_zone"]});
  QStringList items;
  for (const QVariantMap& row :
       db.query("SELECT report_item_name FROM report_items WHERE report_item_db = ?"
                " ORDER BY report_item_id",
                {company})) {
    items << row["report_item_name"].toString();
  }
  // The counter is taken modulo the number of doctors, which must not be 0, and each report names
  // two neighbouring items, which needs at least two.
  if (doctors.isEmpty() || items.size() < 2) {
    return;
  }
  const QDateTime now = QDateTime::currentDateTime();
  QHash<QString, int> visits;  // "doctor month" -> visits so far
  int count = 0;
  for (int back = kSeedDays; back >= 0; --back) {
    const QDate day = now.date().addDays(-back);
    if (day.dayOfWeek() == Qt::Friday) {
      continue;
    }
    // count runs on across days and is not advanced on Fridays, so doctors take turns evenly: with
    // 12 doctors, report 12 returns to the first. Today gets one call, earlier days two.
    for (int call = 0; call < (back == 0 ? 1 : 2); ++call, ++count) {
      const QVariantMap& doctor = doctors[count % doctors.size()];
      const QString name = doctor["survey_name"].toString();
      // A missing key starts at 0, so the first visit of a month is 1. Days run forward, which
      // makes the numbers rise with the date; a new month starts a new key and counts from 1
      // again.
      const int sequence = ++visits[name + day.toString(QStringLiteral(" yyyy-MM"))];
      QDateTime entered(day, QTime(17, 30 + call));
      if (count % kLateEvery == kLateEvery - 1) {
        entered = QDateTime(day.addDays(1), QTime(14, 5));
      }
      // No report may be entered in the future. Seeding at 10:00 turns today's 17:30 into 09:59;
      // at 00:00:30 a minute earlier would be yesterday, so the start of the visit's day is used
      // instead.
      if (entered > now) {
        entered = std::max(QDateTime(day, QTime(0, 0)), now.addSecs(-60));
      }
      const QString first = items[count % items.size()];
      const QString second = items[(count + 1) % items.size()];
      db.query(
          "INSERT INTO reports (report_db, dr_id, report_timestamp, report_fieldate, report_drname,"
          " report_class, report_speciality, report_pharmacy, report_region, report_zone,"
          " report_sequence, report_items, report_responses, report_visited, report_needs,"
          " report_note, users_id, report_usersname)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {company, doctor["survey_id"], entered.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
           day.toString(Qt::ISODate), name, doctor["survey_class"], doctor["survey_speciality"],
           doctor["survey_pharmacy"], doctor["survey_region"], doctor["survey_zone"],
           QStringLiteral("%1 times").arg(sequence), first + ", " + second,
           QStringLiteral("Positive, Reminder"), QStringLiteral("Alone"), QStringLiteral("None"),
           count % 3 == 0 ? QVariant() : QVariant(QString::fromUtf8(kSeedNotes[count % 3])),
           user["users_id"], user["users_name"]});
    }
  }
}

}  // namespace

void seedReportDatabase(SandboxData& data, const QString& company) {
  Database& db = data.db();
  db.execute(QString::fromLatin1(kReportsSchema));
  if (db.query("SELECT COUNT(*) AS n FROM reports WHERE report_db = ?", {company})
          .first()["n"]
          .toLongLong() > 0) {
    return;
  }
  // Has to come before the query below, which selects the colleague by this id; the company
  // condition there still applies to both users.
  const qint64 colleague = seedColleague(db, company);
  for (const QVariantMap& user :
       db.query("SELECT users_id, users_name, users_zone FROM users WHERE users_company = ?"
                " AND (users_email = ? OR users_id = ?)",
                {company, QStringLiteral("rep@kestalon.demo"), colleague})) {
    seedReportsOf(db, company, user);
  }
}
