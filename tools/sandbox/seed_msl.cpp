/*
 * Creates the tables for activities and assessments and fills them for one company from constant
 * arrays. The accounts are looked up by email in the users table, so they must be stored before
 * seedMslWork runs. It creates the schema, checks that the company has no rows in either table,
 * then writes the activities of two authors and the assessments of the representatives, with the
 * first author as assessor.
 */
#include "seed_msl.h"

#include <QStringList>

#include "database.h"
#include "sandbox_data.h"

namespace {

// The script is run on every call, so each statement has to tolerate what already exists. The
// index covers company and quartile, for lookups of one company's quartile.
const char* const kMslSchema = R"(
CREATE TABLE IF NOT EXISTS msl_activities (
  activity_id INTEGER PRIMARY KEY AUTOINCREMENT,
  activity_db TEXT NOT NULL,
  activity_date TEXT NOT NULL,
  activity_type TEXT NOT NULL,
  activity_name TEXT NOT NULL,
  activity_governorate TEXT NOT NULL,
  activity_lcation TEXT NOT NULL,
  activity_by TEXT NOT NULL DEFAULT '',
  activity_by_id INTEGER NOT NULL,
  rtdHelper INTEGER NOT NULL,
  eventHelper INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS msl_assessments (
  assessment_id INTEGER PRIMARY KEY AUTOINCREMENT,
  assessment_db TEXT NOT NULL,
  assessment_name TEXT NOT NULL,
  assessment_zone TEXT NOT NULL DEFAULT '',
  assessment_userID INTEGER NOT NULL,
  assessment_quartile TEXT NOT NULL,
  assessment_a1 INTEGER NOT NULL,
  assessment_a2 INTEGER NOT NULL,
  assessment_a3 INTEGER NOT NULL,
  assessment_a4 INTEGER NOT NULL,
  assessment_a5 INTEGER NOT NULL,
  assessment_a6 INTEGER NOT NULL,
  assessment_total INTEGER NOT NULL,
  assessment_by TEXT NOT NULL DEFAULT '',
  assessment_updated_by TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS msl_assessments_by_quartile
  ON msl_assessments (assessment_db, assessment_quartile);
)";

struct SeedActivity {
  const char* date;
  const char* type;
  const char* name;
  const char* governorate;
  const char* location;
};

// Months and days carry no leading zero and are stored as text, so sorting the column as text
// would put "2026-10-1" before "2026-2-3".
const SeedActivity kMslActivities[] = {
    {"2026-1-14", "RTD", "Hypertension round table", "بغداد /الرصافة", "Al-Rusafa Medical Club"},
    {"2026-2-3", "Event", "Diabetes awareness day", "بغداد /الكرخ", "Al-Yarmouk Hospital"},
    {"2026-3-21", "RTD", "Antibiotic stewardship", "البصرة", "Basra Teaching Hospital"},
    {"2026-4-9", "Event", "Cardiology update evening", "النجف", "Al-Sadr Medical City"},
};

const SeedActivity kJuniorActivities[] = {
    {"2026-2-18", "Event", "Pharmacists' breakfast", "البصرة", "Al-Ashar pharmacies"},
    {"2026-3-5", "RTD", "Asthma case discussion", "بغداد /الكرخ", "Al-Karkh clinic hall"},
};

// Scores per criterion (a1 to a6) of the seeded assessments, one set per
// representative and quartile.
const int kMslSeedScores[][6] = {
    {2, 2, 1, 1, 2, 2}, {1, 2, 1, 0, 1, 2}, {2, 1, 0, 1, 2, 1},
    {1, 1, 1, 1, 1, 1}, {2, 2, 0, 1, 1, 2}, {0, 1, 1, 0, 2, 1},
};

// Stored as text just as written, comma included, so a search has to use the same spelling.
const char* const kMslSeedQuartiles[] = {"Q3, 2025", "Q4, 2025", "Q1, 2026"};

// Gives an empty map when the company has no such account; callers use that to skip work or fall
// back to a blank name.
QVariantMap accountByEmail(Database& db, const QString& company, const char* email) {
  const QList<QVariantMap> rows =
      db.query("SELECT users_id, users_name FROM users WHERE users_company = ? AND users_email = ?",
               {company, QString::fromLatin1(email)});
  return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Writes the activities from first up to but not including last, all under one author, so arrays
// of different lengths can share it.
void seedActivitiesOf(Database& db,
                      const QString& company,
                      const QVariantMap& author,
                      const SeedActivity* first,
                      const SeedActivity* last) {
  // Without an account there is no id for activity_by_id, which may not be NULL.
  if (author.isEmpty()) {
    return;
  }
  for (const SeedActivity* activity = first; activity != last; ++activity) {
    // Exactly one of the two helper columns is 1, the other 0; a type other than "RTD" counts as
    // an event.
    const bool rtd = QLatin1String(activity->type) == QLatin1String("RTD");
    db.query(
        "INSERT INTO msl_activities (activity_db, activity_date, activity_type, activity_name,"
        " activity_governorate, activity_lcation, activity_by, activity_by_id, rtdHelper,"
        " eventHelper) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {company, QString::fromLatin1(activity->date), QString::fromLatin1(activity->type),
         QString::fromUtf8(activity->name), QString::fromUtf8(activity->governorate),
         QString::fromUtf8(activity->location), author["users_name"], author["users_id"],
         rtd ? 1 : 0, rtd ? 0 : 1});
  }
}

// Writes one assessment per quartile and representative. Only accounts that are found take part,
// so with one of the two present there are three rows instead of six.
void seedAssessments(Database& db, const QString& company, const QString& assessor) {
  const QList<QVariantMap> representatives = db.query(
      "SELECT users_id, users_name, users_zone FROM users WHERE users_company = ?"
      " AND users_email IN (?, ?) ORDER BY users_id",
      {company, QStringLiteral("rep@kestalon.demo"), QStringLiteral("zahraa.mahdi@kestalon.demo")});
  // Runs on across quartiles, so with both representatives the three quartiles use sets 0 and 1, 2
  // and 3, then 4 and 5, and no set repeats.
  int set = 0;
  for (const char* quartile : kMslSeedQuartiles) {
    for (const QVariantMap& representative : representatives) {
      const int* scores = kMslSeedScores[set++ % std::size(kMslSeedScores)];
      // The total is summed from the scores so that the two cannot disagree; the first set gives
      // 2+2+1+1+2+2 = 10.
      int total = 0;
      for (int i = 0; i < 6; ++i) {
        total += scores[i];
      }
      // A representative may have several zones separated by commas, and only the first is stored;
      // a zone text without a comma is taken whole.
      db.query(
          "INSERT INTO msl_assessments (assessment_db, assessment_name, assessment_zone,"
          " assessment_userID, assessment_quartile, assessment_a1, assessment_a2, assessment_a3,"
          " assessment_a4, assessment_a5, assessment_a6, assessment_total, assessment_by,"
          " assessment_updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {company, representative["users_name"],
           representative["users_zone"].toString().section(QLatin1Char(','), 0, 0),
           representative["users_id"], QString::fromLatin1(quartile), scores[0], scores[1],
           scores[2], scores[3], scores[4], scores[5], total, assessor, assessor});
    }
  }
}

}  // namespace

// Seeds one company's work at most once, and other companies' rows do not count.
void seedMslWork(SandboxData& data, const QString& company) {
  Database& db = data.db();
  db.execute(QString::fromLatin1(kMslSchema));
  // Both tables must be without rows of this company: a single activity or assessment is enough to
  // keep everything below from being added.
  const bool empty =
      db.query("SELECT COUNT(*) AS n FROM msl_activities WHERE activity_db = ?", {company})
              .first()["n"]
              .toLongLong() == 0 &&
      db.query("SELECT COUNT(*) AS n FROM msl_assessments WHERE assessment_db = ?", {company})
              .first()["n"]
              .toLongLong() == 0;
  if (!empty) {
    return;
  }
  const QVariantMap msl = accountByEmail(db, company, "msl@kestalon.demo");
  const QVariantMap junior = accountByEmail(db, company, "junior@kestalon.demo");
  // Each author is handled separately, so if one account is absent the other still gets its
  // activities.
  seedActivitiesOf(db, company, msl, std::begin(kMslActivities), std::end(kMslActivities));
  seedActivitiesOf(db, company, junior, std::begin(kJuniorActivities), std::end(kJuniorActivities));
  seedAssessments(db, company, msl.value(QStringLiteral("users_name")).toString());
}
