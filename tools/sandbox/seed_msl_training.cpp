/*
 * Creates the MSL training table and, for a company without trainings, fills it from one fixed
 * list. Each entry names its trainee by e-mail; the id, name and zone are read from the users
 * table when the row is written. An entry whose trainee has no account is skipped, so the accounts
 * have to be seeded first: once some rows exist, later runs return early and do not add the
 * skipped ones.
 */
#include "seed_msl_training.h"

#include "database.h"
#include "sandbox_data.h"

namespace {

const char* const kTrainingSchema = R"(
CREATE TABLE IF NOT EXISTS msl_trainings (
  training_id INTEGER PRIMARY KEY AUTOINCREMENT,
  training_db TEXT NOT NULL,
  training_user_id INTEGER NOT NULL,
  training_timestamp TEXT NOT NULL,
  training_date TEXT NOT NULL,
  training_name TEXT NOT NULL,
  training_zone TEXT NOT NULL DEFAULT '',
  training_product TEXT NOT NULL,
  training_type TEXT NOT NULL,
  training_evaluation INTEGER NOT NULL DEFAULT 0,
  training_trainer TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS msl_trainings_by_trainee
  ON msl_trainings (training_db, training_user_id);
)";

struct SeedTraining {
  const char* trainee;  // the trainee's e-mail address
  // Zero-padded with a time of day, unlike date, which holds the same day without padding:
  // "2026-01-12 10:15:00" beside "2026-1-12".
  const char* timeStamp;
  const char* date;
  const char* products;
  const char* type;
  // 0 for a plain "Training"; a score where the type includes "Role Play".
  int evaluation;
  // Two trainers are joined by " ," and the text then ends in a space, while a single name has
  // neither. Trimming these strings would lose that form.
  const char* trainer;  // as the form writes it
};

const SeedTraining kSeedTrainings[] = {
    {"rep@kestalon.demo", "2026-01-12 10:15:00", "2026-1-12", "Amoxiclav 625 mg, Cardiolol 50 mg",
     "Training", 0, "عمر خالد صالح"},
    {"rep@kestalon.demo", "2026-02-09 11:40:00", "2026-2-9", "Amoxiclav 625 mg, Selling Skills",
     "Role Play", 7, "عمر خالد صالح ,منى فاضل علي "},
    {"rep@kestalon.demo", "2026-03-16 09:05:00", "2026-3-16",
     "Glucomet XR 500 mg, Amoxiclav 625 mg", "Training, Role Play", 8, "منى فاضل علي"},
    {"zahraa.mahdi@kestalon.demo", "2026-01-20 13:30:00", "2026-1-20", "Vitamax D3 5000 IU",
     "Training", 0, "منى فاضل علي"},
    {"zahraa.mahdi@kestalon.demo", "2026-03-02 12:00:00", "2026-3-2", "Vitamax D3 5000 IU, Others",
     "Role Play", 9, "منى فاضل علي ,عمر خالد صالح "},
};

}  // namespace

void seedMslTrainings(SandboxData& data, const QString& company) {
  Database& db = data.db();
  db.execute(QString::fromLatin1(kTrainingSchema));
  if (db.query("SELECT COUNT(*) AS n FROM msl_trainings WHERE training_db = ?", {company})
          .first()["n"]
          .toLongLong() > 0) {
    return;
  }
  // The account is looked up per entry, so several trainings of one person repeat the query but
  // carry the same id and name.
  for (const SeedTraining& training : kSeedTrainings) {
    const QList<QVariantMap> trainee = db.query(
        "SELECT users_id, users_name, users_zone FROM users WHERE users_company = ?"
        " AND users_email = ?",
        {company, QString::fromLatin1(training.trainee)});
    if (trainee.isEmpty()) {
      continue;
    }
    // Only the first of the trainee's zones is stored: "A,B" gives "A", and a zone without a comma
    // is kept whole.
    db.query(
        "INSERT INTO msl_trainings (training_db, training_user_id, training_timestamp,"
        " training_date, training_name, training_zone, training_product, training_type,"
        " training_evaluation, training_trainer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {company, trainee.first()["users_id"], QString::fromLatin1(training.timeStamp),
         QString::fromLatin1(training.date), trainee.first()["users_name"],
         trainee.first()["users_zone"].toString().section(QLatin1Char(','), 0, 0),
         QString::fromUtf8(training.products), QString::fromLatin1(training.type),
         training.evaluation, QString::fromUtf8(training.trainer)});
  }
}
