/*
 * Creates the MSL field report table, tops up the doctors directory and gives the company its
 * first field reports. The doctors are checked row by row on each run, while the reports are
 * written only if the company has none. They come from two fixed lists, one per author; the
 * author's id and name are read from the users table by e-mail, and a list whose author has no
 * account is skipped. The users and doctors tables must exist beforehand, since only the report
 * table is created here.
 */
#include "seed_msl_field_reports.h"

#include "database.h"
#include "sandbox_data.h"
#include "seeds.h"

namespace {

// Both statements have IF NOT EXISTS, so running the script again on a filled database changes
// nothing. The index begins with company and author, which suits reading one author's reports
// within a company.
const char* const kFieldReportSchema = R"(
CREATE TABLE IF NOT EXISTS msl_field_reports (
  field_id INTEGER PRIMARY KEY AUTOINCREMENT,
  field_db TEXT NOT NULL,
  field_date TEXT NOT NULL,
  field_med_rep_name TEXT NOT NULL,
  field_dr_name TEXT NOT NULL,
  field_zone TEXT NOT NULL,
  field_region TEXT NOT NULL,
  field_items TEXT NOT NULL,
  field_evaluation INTEGER NOT NULL,
  field_notes TEXT NOT NULL,
  field_by TEXT NOT NULL,
  field_by_id INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS msl_field_reports_by_author
  ON msl_field_reports (field_db, field_by_id, field_date);
)";

struct SeedFieldReport {
  // Month and day have no leading zeros and are stored as they stand, so text order is not date
  // order: "2026-3-17" sorts before "2026-3-3".
  const char* date;
  const char* medRep;  // the representative's name, or "Alone"
  const char* doctor;
  const char* zone;
  const char* region;
  const char* items;
  // 0 in the rows with "Alone", where there is no representative to evaluate; 6 to 9 in the
  // others.
  int evaluation;
  const char* notes;
};

// One spelling per zone for the report and doctor lists. Zones are compared as plain text, so a
// changed letter or space makes another zone, and seedMoreZoneDoctors would then insert its
// doctors again.
#define FIELD_BASRA "البصرة"
#define FIELD_RUSAFA "بغداد /الرصافة"
#define FIELD_NAJAF "النجف"
#define FIELD_KARBALA "كربلاء"

const SeedFieldReport kMslFieldReports[] = {
    {"2026-3-3", "رنا سامي حداد", "Dr. Ali Hassan", FIELD_BASRA, "Al-Ashar",
     "Cardiolol 50 mg, Atorvex 20 mg", 8, "Asked for the new dosing leaflet."},
    {"2026-3-3", "رنا سامي حداد", "Dr. Yasmin Fadhel", FIELD_BASRA, "Al-Zubair", "Vitamax D3 5000 IU",
     7, "Good detailing; follow up on samples."},
    {"2026-3-17", "Alone", "Dr. Farah Ismail", FIELD_RUSAFA, "Al-Adhamiya", "Cardiolol 50 mg", 0,
     "Scientific visit on the hypertension guidelines."},
    {"2026-4-2", "Zahraa Mahdi", "Dr. Maryam Abbas", FIELD_BASRA, "Al-Jazair",
     "Glucomet XR 500 mg, Thyronorm 50 mcg", 9, "Strong objection handling."},
    {"2026-4-2", "Alone", "Dr. Lubna Taha", FIELD_RUSAFA, "Al-Karrada", "Omeprazole Plus 40 mg", 0,
     "Discussed the gastro study results."},
    {"2026-4-2", "رنا سامي حداد", "Dr. Ahmed Sabah", FIELD_BASRA, "Al-Ashar",
     "Neurobion Forte, Vitamax D3 5000 IU", 6, "Needs more on competitor knowledge."},
};

// A list of its own because seedReportsOf writes a whole list under a single author.
const SeedFieldReport kJuniorFieldReports[] = {
    {"2026-2-24", "رنا سامي حداد", "Dr. Noor Jabbar", FIELD_BASRA, "Al-Jazair",
     "Pediacal Drops, Ferrovit Syrup", 7, "Pediatric samples were welcome."},
    {"2026-3-12", "Alone", "Dr. Hadi Kareem", FIELD_NAJAF, "Al-Kufa", "Azicure 500 mg", 0,
     "Antibiotic stewardship talk."},
    {"2026-3-26", "Zahraa Mahdi", "Dr. Huda Naji", FIELD_BASRA, "Abu Al-Khaseeb", "Dermasoft Cream",
     8, "Clear core message."},
};

// Zones of the zone list that the directory's own seeds leave without doctors.
const SeedDoctor kMoreZoneDoctors[] = {
    {"Dr. Hussein Alwan", "Al-Abbasiya", "Al-Kafeel Pharmacy", "A", "Cardiology", FIELD_KARBALA},
    {"Dr. Rasha Kadhim", "Al-Hurr", "Al-Hurr Pharmacy", "B", "Pediatrics", FIELD_KARBALA},
    {"Dr. Ali Jaafar", "Al-Abbasiya", "Karbala Pharmacy", "A+", "Internal Medicine", FIELD_KARBALA},
    {"Dr. Zainab Hamza", "Ain Al-Tamur", "Al-Waha Pharmacy", "C", "G.P.", FIELD_KARBALA},
    {"Dr. Fadhil Abbas", "Al-Hilla", "Babil Pharmacy", "A", "Neurology", "بابل"},
    {"Dr. Noor Karim", "Al-Musayyib", "Al-Furat Pharmacy", "B+", "Gynecology", "بابل"},
    {"Dr. Saif Jabbar", "Al-Hashimiya", "Al-Hilla Pharmacy", "B", "Dermatology", "بابل"},
    {"Dr. Ahmed Nasser", "Al-Kut", "Dijla Pharmacy", "A", "Orthopedic", "واسط"},
    {"Dr. Ban Ali", "Al-Suwaira", "Wasit Pharmacy", "B", "Pediatrics", "واسط"},
    {"Dr. Omar Khalid", "Al-Rashid", "Kirkuk Central Pharmacy", "A+", "Cardiology", "كركوك"},
    {"Dr. Shereen Aziz", "Al-Hawija", "Al-Nour Pharmacy", "B", "Endocrinology", "كركوك"},
    {"Dr. Mazin Saad", "Baqubah", "Diyala Pharmacy", "B+", "Urology", "ديالى"},
    {"Dr. Lamia Hassan", "Al-Khalis", "Al-Khalis Pharmacy", "C", "Family Medicine", "ديالى"},
};

// An empty map stands for "no such account in this company"; seedReportsOf relies on that to skip
// the author's list.
QVariantMap fieldAuthor(Database& db, const QString& company, const char* email) {
  const QList<QVariantMap> rows =
      db.query("SELECT users_id, users_name FROM users WHERE users_company = ? AND users_email = ?",
               {company, QString::fromLatin1(email)});
  return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Writes the half-open range [first, last), so lists of different lengths can share it. The author
// map must hold users_id and users_name, as fieldAuthor returns them.
void seedReportsOf(Database& db,
                   const QString& company,
                   const QVariantMap& author,
                   const SeedFieldReport* first,
                   const SeedFieldReport* last) {
  if (author.isEmpty()) {
    return;
  }
  for (const SeedFieldReport* report = first; report != last; ++report) {
    // The author's id and name come from the same users row and so agree. The representative is
    // kept by name only, with no lookup, so "Alone" fits the same column.
    db.query(
        "INSERT INTO msl_field_reports (field_db, field_date, field_med_rep_name, field_dr_name,"
        " field_zone, field_region, field_items, field_evaluation, field_notes, field_by,"
        " field_by_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {company, QString::fromLatin1(report->date), QString::fromUtf8(report->medRep),
         QString::fromUtf8(report->doctor), QString::fromUtf8(report->zone),
         QString::fromUtf8(report->region), QString::fromUtf8(report->items), report->evaluation,
         QString::fromUtf8(report->notes), author["users_name"], author["users_id"]});
  }
}

// Decides doctor by doctor instead of asking for an empty table, because the directory already
// holds other doctors. Company, name and zone identify a row: a known doctor keeps its row even if
// the region or class differs from the list, and one deleted from the table comes back on the next
// run.
void seedMoreZoneDoctors(Database& db, const QString& company) {
  for (const SeedDoctor& doctor : kMoreZoneDoctors) {
    const bool known =
        !db.query(
               "SELECT survey_id FROM doctors WHERE survey_db = ? AND"
               " survey_name = ? AND survey_zone = ?",
               {company, QString::fromUtf8(doctor.name), QString::fromUtf8(doctor.zone)})
             .isEmpty();
    if (!known) {
      insertSeedDoctor(db, company, doctor);
    }
  }
}

}  // namespace

void seedMslFieldReports(SandboxData& data, const QString& company) {
  Database& db = data.db();
  db.execute(QString::fromLatin1(kFieldReportSchema));
  // Comes before the early return below, so that a company which already has reports still gets
  // the doctors.
  seedMoreZoneDoctors(db, company);
  // COUNT gives one row even for an empty table, so first() has a row to read.
  if (db.query("SELECT COUNT(*) AS n FROM msl_field_reports WHERE field_db = ?", {company})
          .first()["n"]
          .toLongLong() != 0) {
    return;
  }
  seedReportsOf(db, company, fieldAuthor(db, company, "msl@kestalon.demo"),
                std::begin(kMslFieldReports), std::end(kMslFieldReports));
  seedReportsOf(db, company, fieldAuthor(db, company, "junior@kestalon.demo"),
                std::begin(kJuniorFieldReports), std::end(kJuniorFieldReports));
}
