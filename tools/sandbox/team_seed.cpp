/*
 * Brings the users table up to the columns needed here and fills it with sample accounts. The
 * column check runs on every call and comes first, because both the updates and the inserts name
 * those columns. A row in the seeds table then decides whether to go on: existing demo accounts
 * are updated by email, the team is inserted, and the marker row is written last. Both constant
 * tables hold UTF-8 text, which is converted only when a statement is given its values.
 */
#include "team_seed.h"

#include <QRandomGenerator>
#include <QSet>

#include "database.h"
#include "sandbox_data.h"

namespace {

struct TeamMember {
  const char* name;  // "" for an account whose personal information is still missing
  const char* email;
  const char* position;
  const char* zone;
  int rule;
  int approved;
  const char* birth;
  const char* hiring;
  const char* adress;
  const char* phone;
};

struct DemoDetails {
  const char* email;
  const char* birth;
  const char* hiring;
  const char* adress;
};

const DemoDetails kDemoDetails[] = {
    {"rep@kestalon.demo", "1994-3-12", "2021-9-1", "البصرة"},
    {"msl@kestalon.demo", "1990-7-4", "2019-2-17", "بغداد /الرصافة"},
    {"leader@kestalon.demo", "1987-11-23", "2016-5-8", "البصرة"},
    {"hr@kestalon.demo", "1989-1-30", "2018-10-14", "بغداد /الكرخ"},
    {"manager@kestalon.demo", "1982-6-19", "2014-3-2", "بغداد /الكرخ"},
};

const TeamMember kTeam[] = {
    {"Hassan Ali", "hassan.ali@kestalon.demo", "Medical Rep.", "البصرة", 0, 1, "1995-4-2",
     "2022-1-9", "البصرة", "07700000011"},
    {"Zainab Jaber", "zainab.jaber@kestalon.demo", "Medical Rep.", "البصرة", 0, 1, "1997-8-15",
     "2023-3-5", "البصرة", "07700000012"},
    {"Mustafa Kadhim", "mustafa.kadhim@kestalon.demo", "Medical Rep.", "النجف", 0, 0, "1993-12-1",
     "2020-6-21", "النجف", "07700000013"},
    {"Noor Abbas", "noor.abbas@kestalon.demo", "MSL Junior", "النجف", 0, 1, "1996-2-27",
     "2022-11-13", "النجف", "07700000014"},
    {"Huda Salim", "huda.salim@kestalon.demo", "Supervisor", "البصرة, النجف", 1, 1, "1985-5-9",
     "2015-8-30", "البصرة", "07700000015"},
    {"Ali Hussein", "ali.hussein@kestalon.demo", "Medical Rep.", "النجف, كربلاء", 0, 1, "1998-10-6",
     "2024-2-4", "كربلاء", "07700000016"},
    {"Yousif Naji", "yousif.naji@kestalon.demo", "Medical Rep.", "بابل", 0, 1, "1992-9-18",
     "2019-12-1", "بابل", "07700000017"},
    {"Mariam Fadhil", "mariam.fadhil@kestalon.demo", "Medical Rep.", "بغداد /الرصافة", 0, 1,
     "1994-6-25", "2021-4-11", "بغداد /الرصافة", "07700000018"},
    {"Ahmed Raad", "ahmed.raad@kestalon.demo", "MSL", "بغداد /الكرخ", 0, 0, "1988-3-3", "2017-7-16",
     "بغداد /الكرخ", "07700000019"},
    {"Dina Majeed", "dina.majeed@kestalon.demo", "Medical Rep.", "أربيل", 0, 1, "1999-1-14",
     "2024-9-22", "أربيل", "07700000020"},
    {"Saif Qasim", "saif.qasim@kestalon.demo", "Team leader", "نينوى, كركوك", 1, 1, "1986-4-28",
     "2016-1-10", "نينوى", "07700000021"},
    {"Reem Talib", "reem.talib@kestalon.demo", "Medical Rep.", "كربلاء", 0, 1, "1997-11-7",
     "2023-6-18", "كربلاء", "07700000022"},
    {"", "new.colleague@kestalon.demo", "", "", 0, 1, "", "", "", ""},
};

// SQLite's ADD COLUMN fails for a column that exists and has no IF NOT EXISTS form, so the present
// names are read first. Rows already in the table hold NULL in an added column.
void addMissingColumns(Database& db) {
  QSet<QString> present;
  for (const QVariantMap& column : db.query("PRAGMA table_info(users)")) {
    present.insert(column["name"].toString());
  }
  for (const char* name : {"users_birth", "users_hiring", "users_adress", "users_creation"}) {
    if (!present.contains(QString::fromLatin1(name))) {
      db.execute(QStringLiteral("ALTER TABLE users ADD COLUMN %1 TEXT").arg(QLatin1String(name)));
    }
  }
}

// Draws each byte from the system generator, where bounded(256) gives 0 to 255. The array may
// start uninitialized because the loop overwrites all of it.
QByteArray unknowableBytes(int count) {
  QByteArray bytes(count, Qt::Uninitialized);
  for (char& byte : bytes) {
    byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
  }
  return bytes;
}

// Empty text becomes a null QVariant, so a missing date or address is passed on as null and not as
// an empty string; "1995-4-2" stays text.
QVariant seedText(const char* text) {
  const QString value = QString::fromUtf8(text);
  return value.isEmpty() ? QVariant() : QVariant(value);
}

}  // namespace

void prepareTeam(Database& db) {
  addMissingColumns(db);
  db.execute("CREATE TABLE IF NOT EXISTS seeds (name TEXT PRIMARY KEY)");
  // Once the marker exists the call ends here, so later edits to the seeded accounts are not
  // overwritten.
  if (!db.query("SELECT name FROM seeds WHERE name = 'team'").isEmpty()) {
    return;
  }
  const QString created = QStringLiteral("2024-01-07 09:30:00");
  for (const DemoDetails& member : kDemoDetails) {
    // An email without an account matches no row and is passed over; nothing is inserted for it.
    db.query(
        "UPDATE users SET users_birth = ?, users_hiring = ?, users_adress = ?, users_creation = ?"
        " WHERE users_email = ?",
        {seedText(member.birth), seedText(member.hiring), seedText(member.adress), created,
         QString::fromUtf8(member.email)});
  }
  for (const TeamMember& member : kTeam) {
    // An empty name gives "No" for both otp_approved and info_updated, any other name "Yes".
    // users_approved comes from the row itself, so a named member can still have 0, as the third
    // one does.
    const bool pending = QByteArray(member.name).isEmpty();
    // A password nobody knows: a random hash under a random salt.
    db.query(
        "INSERT OR IGNORE INTO users (users_name, users_email, users_password_salt,"
        " users_password_hash, users_position, users_zone, users_rule, users_company,"
        " users_phone, users_approved, otp_approved, info_updated, users_birth, users_hiring,"
        " users_adress, users_creation) VALUES (?, ?, ?, ?, ?, ?, ?, 'DemoPharma', ?, ?, ?, ?, ?,"
        " ?, ?, ?)",
        {QString::fromUtf8(member.name), QString::fromUtf8(member.email), unknowableBytes(16),
         unknowableBytes(32), QString::fromUtf8(member.position), QString::fromUtf8(member.zone),
         member.rule, QString::fromUtf8(member.phone), member.approved,
         pending ? QStringLiteral("No") : QStringLiteral("Yes"),
         pending ? QStringLiteral("No") : QStringLiteral("Yes"), seedText(member.birth),
         seedText(member.hiring), seedText(member.adress), created});
  }
  // Written last: a run that ends early leaves no marker, and the next call goes through both
  // loops again.
  db.query("INSERT INTO seeds (name) VALUES ('team')");
}
