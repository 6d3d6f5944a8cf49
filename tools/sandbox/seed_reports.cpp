// The demo company's field force beyond the demo accounts, and their daily
// reports of the last three months.
#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>
#include <random>

#include "database.h"
#include "sandbox_data.h"
#include "seeds.h"

namespace {

struct Colleague {
  const char* name;
  const char* email;
  const char* position;
  // A single zone for a representative; leaders and supervisors may have several, separated by
  // commas without spaces.
  const char* zone;
  // 1 for the team leader and the supervisor, 0 for the others.
  int rule;
};

// They never sign in: their password hash matches no password.
const Colleague kColleagues[] = {
    {"Hussein Ali", "hussein.ali@kestalon.demo", "Medical Rep.", "البصرة", 0},
    {"Zahraa Mahdi", "zahraa.mahdi@kestalon.demo", "Medical Rep.", "النجف", 0},
    {"Ammar Jasim", "ammar.jasim@kestalon.demo", "Medical Rep.", "النجف", 0},
    {"Saif Talib", "saif.talib@kestalon.demo", "Team leader", "بغداد /الرصافة,بغداد /الكرخ", 1},
    {"Mazin Khalil", "mazin.khalil@kestalon.demo", "Supervisor", "البصرة,النجف", 1},
    {"Dina Fawzi", "dina.fawzi@kestalon.demo", "MSL Junior", "البصرة", 0},
};

// The demo representative has never visited this doctor, so that a first
// visit always counts "1 times".
const char kUnvisited[] = "Dr. Yasmin Fadhel";

// addReports picks from this and the next three arrays with their sizes written as numbers (4, 6,
// 3 and 4), so a changed array needs its pick changed too. It also searches for "Negative" and
// "Need more follow-up" by their exact text.
const char* const kResponses[] = {"Reminder", "Positive", "Negative", "Need more follow-up"};
// The repeated "Alone" is a weight: three of six entries make about half of the visits solo ones.
const char* const kCompanions[] = {"Alone", "Alone", "Alone", "Team Leader", "Supervisor", "MSL"};
const char* const kIssues[] = {
    "The doctor asks for the latest clinical study of the product.",
    "The pharmacy reports a shortage; a joint visit would help.",
    "The doctor prefers a competitor and wants to discuss the price.",
};
const char* const kNotes[] = {
    "The doctor asked for samples on the next visit.",
    "Good discussion; follow up on the dosage questions.",
    "The doctor was busy; a short call only.",
    "Prescribes regularly; asked about the new strength.",
};

void addColleagues(Database& db, const QString& company) {
  for (const Colleague& c : kColleagues) {
    // The e-mail address alone decides whether the account exists, so a repeated run skips it and
    // leaves its fields untouched.
    if (!db.query("SELECT users_id FROM users WHERE users_email = ?", {QString::fromUtf8(c.email)})
             .isEmpty()) {
      continue;
    }
    QByteArray salt(16, '\0');
    QByteArray hash(32, '\0');
    // Random bytes are written in 32-bit words, 4 for the 16-byte salt and 8 for the 32-byte hash;
    // the hash is not computed from a password.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(hash.data()), 8);
    db.query(
        "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
        " users_position, users_zone, users_rule, users_company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {QString::fromUtf8(c.name), QString::fromUtf8(c.email), salt, hash,
         QString::fromUtf8(c.position), QString::fromUtf8(c.zone), c.rule, company});
  }
}

// The part of a users row that addReports needs: id and name go into each report, and zone selects
// the doctors.
struct Rep {
  qint64 id;
  QString name;
  QString zone;
};

// The representatives of the zones of `leaderZones` (separated by commas).
QList<Rep> representatives(Database& db, const QString& company, const QString& leaderZones) {
  QList<Rep> reps;
  for (const QVariantMap& row :
       db.query("SELECT users_id, users_name, users_zone FROM users WHERE users_company = ? AND"
                " users_position = 'Medical Rep.' ORDER BY users_id",
                {company})) {
    // Whole names are compared after the split, without trimming. "البصرة,النجف" admits
    // representatives of either zone, but a space after the comma would become part of the second
    // name and match nobody. A representative whose own zone field lists several zones is not
    // matched either.
    if (leaderZones.split(',').contains(row["users_zone"].toString())) {
      reps.append({row["users_id"].toLongLong(), row["users_name"].toString(),
                   row["users_zone"].toString()});
    }
  }
  return reps;
}

// A few reports a day over the last 90 days (none on Fridays) for each
// representative of the leader's zones; the visit counts run per doctor and
// month.
void addReports(Database& db,
                const QString& company,
                const QString& leader,
                const QString& leaderZones,
                const QStringList& products) {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate today = now.date();
  // The fixed seed makes the choices repeatable for the same day and the same tables. All
  // representatives share this one sequence, so adding, removing or moving a pick changes
  // everything drawn after it.
  std::minstd_rand random(20240601);
  // Gives an index from 0 to count - 1. count must not be 0; the isEmpty checks on doctors here
  // and on products in seedFieldReports see to that.
  const auto pick = [&random](qsizetype count) {
    return static_cast<int>(random() % static_cast<unsigned>(count));
  };
  for (const Rep& rep : representatives(db, company, leaderZones)) {
    // Rep carries no e-mail address, so the demo account is recognised by a query. Only for it is
    // kUnvisited left out below; the others may visit that doctor.
    const bool demo = !db.query("SELECT users_id FROM users WHERE users_id = ? AND users_email = ?",
                                {rep.id, QStringLiteral("rep@kestalon.demo")})
                           .isEmpty();
    QList<QVariantMap> doctors;
    for (const QVariantMap& row : db.query(
             "SELECT survey_id, survey_name, survey_class, survey_speciality, survey_pharmacy,"
             " survey_region, survey_zone FROM doctors WHERE survey_db = ? AND survey_zone = ?",
             {company, rep.zone})) {
      if (!(demo && row["survey_name"].toString() == QLatin1String(kUnvisited))) {
        doctors << row;
      }
    }
    // A zone without doctors gives its representative no reports, and the remaining
    // representatives are still handled.
    if (doctors.isEmpty()) {
      continue;
    }
    // Declared inside the loop over representatives, so each one's visits are counted apart even
    // when two share a zone and its doctors.
    QHash<QString, int> visitsInMonth;  // "doctor month" -> visits so far
    // Oldest day first, so that visit numbers rise with the date. It stops at yesterday: a run on
    // 31 March 2026 covers 31 December to 30 March.
    for (int back = 90; back >= 1; --back) {
      const QDate day = today.addDays(-back);
      if (day.dayOfWeek() == Qt::Friday) {
        continue;
      }
      // Drawn once per day, giving 0 to 3 reports, so some working days stay empty.
      for (int visits = pick(4); visits > 0; --visits) {
        const QVariantMap& doctor = doctors[pick(doctors.size())];
        const QString key =
            doctor["survey_id"].toString() + QLatin1Char(' ') + day.toString("yyyy-MM");
        // Visits to one doctor on 3 and 20 March become "1 times" and "2 times"; one on 1 April is
        // "1 times" again, because the month is part of the key.
        const int sequence = ++visitsInMonth[key];
        QStringList items;
        QStringList responses;
        // Draws 1 to 3 different products and draws again when one repeats. A response is added
        // only together with an item, so the two lists stay equally long and the second response
        // belongs to the second item.
        for (int count = 1 + pick(3); items.size() < count;) {
          const QString item = products[pick(products.size())];
          if (!items.contains(item)) {
            items << item;
            responses << QString::fromLatin1(kResponses[pick(4)]);
          }
        }
        // One such response among the items is enough to make the note certain; otherwise a note
        // is written about half of the time. pick(2) is not drawn when a note is needed.
        const bool noteNeeded =
            responses.contains("Negative") || responses.contains("Need more follow-up");
        // About one report in eight. The same flag fills both the request to the leader and the
        // issue text, so neither appears without the other.
        const bool needsLeader = pick(8) == 0;
        // Now and then a report is entered the next day after noon, or later.
        QDateTime entered(day, QTime(13 + pick(8), pick(60), pick(60)));
        // About one in six is entered one or two days later, between 12:00 and 21:59, instead of
        // the same day between 13:00 and 20:59.
        if (pick(6) == 0) {
          entered = QDateTime(day.addDays(1 + pick(2)), QTime(12 + pick(10), pick(60), pick(60)));
        }
        // A late entry for yesterday can fall later today or tomorrow; it is cut back to the
        // present so that no timestamp lies ahead.
        entered = qMin(entered, now);
        db.query(
            "INSERT INTO reports (report_db, dr_id, report_timestamp, report_fieldate,"
            " report_drname, report_class, report_speciality, report_pharmacy, report_region,"
            " report_zone, report_sequence, report_items, report_responses, report_visited,"
            " report_needs, report_issue_description, report_note, users_id, report_usersname,"
            " report_visited_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
            " ?, ?)",
            {company,
             doctor["survey_id"],
             entered.toString("yyyy-MM-dd HH:mm:ss"),
             day.toString("yyyy-MM-dd"),
             doctor["survey_name"],
             doctor["survey_class"],
             doctor["survey_speciality"],
             doctor["survey_pharmacy"],
             doctor["survey_region"],
             doctor["survey_zone"],
             QStringLiteral("%1 times").arg(sequence),
             items.join(", "),
             responses.join(", "),
             QString::fromLatin1(kCompanions[pick(6)]),
             needsLeader ? QStringLiteral("Team leader, ") + leader : QStringLiteral("None"),
             needsLeader ? QString::fromLatin1(kIssues[pick(3)]) : QString(),
             noteNeeded || pick(2) == 0 ? QString::fromLatin1(kNotes[pick(4)]) : QString(),
             rep.id,
             rep.name,
             QStringLiteral("Face to Face")});
      }
    }
  }
}

}  // namespace

// Adds the colleagues first, on every run, because addReports finds its representatives in the
// users table. The reports follow only if the table is empty and the leader's account and some
// products exist; otherwise it returns without writing them.
void seedFieldReports(SandboxData& data, const QString& company) {
  Database& db = data.db();
  addColleagues(db, company);
  // The condition is an empty table, whichever company its rows belong to. The table must exist by
  // now, as nothing here creates it.
  if (db.query("SELECT COUNT(*) AS n FROM reports").first()["n"].toLongLong() > 0) {
    return;
  }
  const QList<QVariantMap> leaders =
      db.query("SELECT users_name, users_zone FROM users WHERE users_email = ?",
               {QStringLiteral("leader@kestalon.demo")});
  if (leaders.isEmpty()) {
    return;
  }
  QStringList products;
  for (const QVariantMap& row :
       db.query("SELECT report_item_name FROM report_items WHERE report_item_db = ?", {company})) {
    products << row["report_item_name"].toString();
  }
  if (products.isEmpty()) {
    return;
  }
  // All reports go in as one transaction. A failure halfway would otherwise leave some rows
  // behind, and the count above would then keep later runs from writing the rest. The exception is
  // passed on after the rollback; the colleagues were added before and stay.
  db.execute("BEGIN");
  try {
    addReports(db, company, leaders.first()["users_name"].toString(),
               leaders.first()["users_zone"].toString(), products);
  } catch (...) {
    db.execute("ROLLBACK");
    throw;
  }
  db.execute("COMMIT");
}
