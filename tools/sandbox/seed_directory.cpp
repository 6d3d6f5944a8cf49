// The demo company's doctors and products.
#include "database.h"
#include "seeds.h"

namespace {

// Zone names as macros, so that a row of the table below can name its zone by one short word and
// still be built from plain string literals. The text goes into survey_zone exactly as written
// here. The other seeders spell the same zones out by hand, so a changed character, even the space
// before the slash in the two Baghdad names, would make a zone that no longer equals theirs.
#define BASRA "البصرة"
#define NAJAF "النجف"
#define RUSAFA "بغداد /الرصافة"
#define KARKH "بغداد /الكرخ"
#define ERBIL "أربيل"
#define NINEVEH "نينوى"

// Each row reads name, region, pharmacy, class, speciality and zone. All six are strings, so two
// swapped values would still compile and end up in each other's columns. The pharmacy is plain
// text and not a key: the same name may stand in several rows, and nothing here ties it to the
// pharmacies table. Rows are inserted in the order of this table.
const SeedDoctor kDoctors[] = {
    {"Dr. Ali Hassan", "Al-Ashar", "Al-Shifa Pharmacy", "A", "Cardiology", BASRA},
    {"Dr. Noor Jabbar", "Al-Jazair", "Al-Noor Pharmacy", "B", "Pediatrics", BASRA},
    {"Dr. Hadi Kareem", "Al-Kufa", "Al-Amal Pharmacy", "A", "Internal Medicine", NAJAF},
    {"Dr. Zainab Salim", "Al-Karrada", "Baghdad Pharmacy", "B", "Dermatology", RUSAFA},
    {"Dr. Mustafa Adel", "Al-Mansour", "Al-Rafidain Pharmacy", "C", "E.N.T", KARKH},
    // Basra
    {"Dr. Yasmin Fadhel", "Al-Zubair", "Al-Zubair Pharmacy", "A", "Gynecology", BASRA},
    {"Dr. Ahmed Sabah", "Al-Ashar", "Shatt Al-Arab Pharmacy", "A+", "Neurology", BASRA},
    {"Dr. Huda Naji", "Abu Al-Khaseeb", "Al-Nakheel Pharmacy", "B", "Family Medicine", BASRA},
    {"Dr. Karrar Hameed", "Al-Qurna", "Al-Qurna Pharmacy", "C", "G.P.", BASRA},
    {"Dr. Maryam Abbas", "Al-Jazair", "Al-Noor Pharmacy", "B+", "Endocrinology", BASRA},
    {"Dr. Salah Mahdi", "Al-Zubair", "Al-Salam Pharmacy", "B", "Orthopedic", BASRA},
    {"Dr. Rusul Qasim", "Al-Ashar", "Al-Shifa Pharmacy", "A", "Ophthalmology", BASRA},
    {"Dr. Bassim Khalaf", "Abu Al-Khaseeb", "Al-Mina Pharmacy", "C+", "Urology", BASRA},
    {"Dr. Shahad Riyadh", "Al-Qurna", "Al-Rahma Pharmacy", "B", "Pediatrics", BASRA},
    {"Dr. Mohammed Fadhil", "Al-Jazair", "Basra Central Pharmacy", "A", "Gastroenterology", BASRA},
    {"Dr. Aseel Kadhim", "Al-Zubair", "Al-Zubair Pharmacy", "Z", "Dentist", BASRA},
    {"Dr. Omar Ghazi", "Al-Ashar", "Shatt Al-Arab Pharmacy", "B", "Psychiatry", BASRA},
    {"Dr. Dalia Hussein", "Abu Al-Khaseeb", "Al-Nakheel Pharmacy", "A+", "Rheumatology", BASRA},
    {"Dr. Tamara Wael", "Al-Qurna", "Al-Rahma Pharmacy", "A", "Hematology", BASRA},
    // Najaf
    {"Dr. Ali Abdulameer", "Al-Kufa", "Al-Kufa Pharmacy", "A", "Cardiology", NAJAF},
    {"Dr. Zahraa Jawad", "Al-Manathira", "Al-Zahraa Pharmacy", "B", "Gynecology", NAJAF},
    {"Dr. Hasan Muhsin", "Al-Mishkhab", "Al-Furat Pharmacy", "C", "G.P.", NAJAF},
    {"Dr. Ban Sadiq", "Al-Haidariya", "Al-Haidariya Pharmacy", "B+", "Dermatology", NAJAF},
    {"Dr. Murtadha Salman", "Al-Kufa", "Al-Amal Pharmacy", "A+", "Neurosurgery", NAJAF},
    {"Dr. Noor Al-Huda Raad", "Al-Manathira", "Al-Manathira Pharmacy", "B", "Pediatrics", NAJAF},
    {"Dr. Haider Kamil", "Al-Mishkhab", "Al-Furat Pharmacy", "A", "Internal Medicine", NAJAF},
    {"Dr. Samar Adnan", "Al-Haidariya", "Al-Shifa Pharmacy", "C+", "Ophthalmology", NAJAF},
    {"Dr. Yousif Nadhim", "Al-Kufa", "Al-Kufa Pharmacy", "B", "Urology", NAJAF},
    {"Dr. Israa Hadi", "Al-Manathira", "Al-Zahraa Pharmacy", "A", "Endocrinology", NAJAF},
    {"Dr. Mahdi Turki", "Al-Mishkhab", "Al-Rafidain Pharmacy", "Z", "Dentist", NAJAF},
    {"Dr. Hiba Saleem", "Al-Haidariya", "Al-Haidariya Pharmacy", "B", "Family Medicine", NAJAF},
    {"Dr. Abbas Jaber", "Al-Kufa", "Al-Amal Pharmacy", "A", "Nephrology", NAJAF},
    {"Dr. Ruqaya Muhsin", "Al-Manathira", "Al-Manathira Pharmacy", "B+", "Hematology", NAJAF},
    // Baghdad, Rusafa
    {"Dr. Farah Ismail", "Al-Adhamiya", "Al-Adhamiya Pharmacy", "A", "Cardiology", RUSAFA},
    {"Dr. Ayad Sami", "Palestine Street", "Dijla Pharmacy", "B", "Orthopedic", RUSAFA},
    {"Dr. Lubna Taha", "Al-Karrada", "Baghdad Pharmacy", "A+", "Oncology", RUSAFA},
    {"Dr. Wisam Najm", "Al-Adhamiya", "Al-Adhamiya Pharmacy", "C", "G.P.", RUSAFA},
    {"Dr. Nadia Farouk", "Palestine Street", "Dijla Pharmacy", "B", "Pediatrics", RUSAFA},
    {"Dr. Qais Hameed", "Al-Karrada", "Al-Wasiti Pharmacy", "B+", "Radiology", RUSAFA},
    {"Dr. Sura Mazin", "Al-Adhamiya", "Al-Nu'man Pharmacy", "A", "Gynecology", RUSAFA},
    // Baghdad, Karkh
    {"Dr. Khalid Waleed", "Al-Yarmouk", "Al-Yarmouk Pharmacy", "A", "Neurology", KARKH},
    {"Dr. Rana Saad", "Al-Amiriya", "Al-Amiriya Pharmacy", "B", "Dermatology", KARKH},
    {"Dr. Tariq Hamid", "Al-Mansour", "Al-Rafidain Pharmacy", "A+", "Cardiology", KARKH},
    {"Dr. Alaa Nasser", "Al-Yarmouk", "Al-Yarmouk Pharmacy", "C+", "Urology", KARKH},
    {"Dr. Mays Adil", "Al-Amiriya", "Al-Amiriya Pharmacy", "B", "Pediatrics", KARKH},
    {"Dr. Firas Majeed", "Al-Mansour", "Al-Mansour Pharmacy", "A", "Gastroenterology", KARKH},
    {"Dr. Hanan Yasir", "Al-Yarmouk", "Al-Kindi Pharmacy", "B+", "Endocrinology", KARKH},
    // Erbil
    {"Dr. Dilshad Aziz", "Ankawa", "Ankawa Pharmacy", "A", "Internal Medicine", ERBIL},
    {"Dr. Shilan Omer", "Shaqlawa", "Shaqlawa Pharmacy", "B", "Gynecology", ERBIL},
    {"Dr. Karwan Rashid", "Koya", "Koya Pharmacy", "C", "G.P.", ERBIL},
    {"Dr. Nask Jamal", "Ankawa", "Ankawa Pharmacy", "A+", "Cardiology", ERBIL},
    {"Dr. Hardi Salih", "Shaqlawa", "Mountain Pharmacy", "B", "Orthopedic", ERBIL},
    {"Dr. Avan Kamal", "Koya", "Koya Pharmacy", "B+", "Pediatrics", ERBIL},
    {"Dr. Rebwar Anwar", "Ankawa", "Erbil Citadel Pharmacy", "A", "Neurology", ERBIL},
    // Nineveh
    {"Dr. Younis Thanoon", "Al-Zuhur", "Al-Zuhur Pharmacy", "A", "Cardiology", NINEVEH},
    {"Dr. Reem Basil", "Al-Hamdaniya", "Al-Hamdaniya Pharmacy", "B", "Dermatology", NINEVEH},
    {"Dr. Muayad Hazim", "Tal Afar", "Tal Afar Pharmacy", "C", "G.P.", NINEVEH},
    {"Dr. Ghada Faris", "Al-Zuhur", "Al-Hadba Pharmacy", "B+", "Gynecology", NINEVEH},
    {"Dr. Ammar Luqman", "Al-Hamdaniya", "Al-Hamdaniya Pharmacy", "A+", "Ophthalmology", NINEVEH},
    {"Dr. Sahar Nabil", "Tal Afar", "Tal Afar Pharmacy", "B", "Pediatrics", NINEVEH},
};

// Only names are kept for these products, and the company is added on insert. A few, such as
// "Cardiolol 50 mg", also appear among the drug-store products, but those live in drug_products
// with a price and a stock, so a name changed here does not change there.
const char* const kProducts[] = {
    "Amoxiclav 625 mg",   "Cardiolol 50 mg", "Glucomet XR 500 mg",    "Rhinoclear Nasal Spray",
    "Vitamax D3 5000 IU", "Atorvex 20 mg",   "Omeprazole Plus 40 mg", "Dermasoft Cream",
    "Neurobion Forte",    "Ferrovit Syrup",  "Azicure 500 mg",        "Pediacal Drops",
    "Thyronorm 50 mcg",   "Osteoflex Gel",   "Lorastin 10 mg",        "Ocuclear Eye Drops",
};

// Tells whether a table holds no row at all, of whichever company. The table name is pasted into
// the statement because SQL cannot bind an identifier as a parameter, so pass only fixed names
// from the code and no outside text.
bool isEmpty(Database& db, const char* table) {
  // COUNT(*) without grouping yields one row even for an empty table, so first() has a row to read
  // and n is then 0.
  return db.query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
             .first()["n"]
             .toLongLong() == 0;
}

}  // namespace

// Seeds the doctors under the given company name. The check covers the whole table and not just
// this company: once one company's doctors are stored, a call for a second company adds nothing.
// The doctors table must already exist, since the check reads it.
void seedDoctors(Database& db, const QString& company) {
  if (!isEmpty(db, "doctors")) {
    return;
  }
  for (const SeedDoctor& doctor : kDoctors) {
    insertSeedDoctor(db, company, doctor);
  }
}

// Inserts one doctor without looking for an equal one, so calling it twice with the same data asks
// for two rows. A caller that must not repeat itself needs its own check first, as seedDoctors
// does with isEmpty. It has external linkage, unlike the helpers above, so other seeders can use
// it for doctors of their own.
void insertSeedDoctor(Database& db, const QString& company, const SeedDoctor& d) {
  // Values are matched to the columns by position, so a new column needs its name, its question
  // mark and its value at the same place in all three lists. The strings are read as UTF-8 because
  // the zones are Arabic; reading them as Latin-1 would garble them.
  db.query(
      "INSERT INTO doctors (survey_db, survey_name, survey_region, survey_pharmacy,"
      " survey_class, survey_speciality, survey_zone) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {company, QString::fromUtf8(d.name), QString::fromUtf8(d.region),
       QString::fromUtf8(d.pharmacy), QString::fromUtf8(d.doctorClass),
       QString::fromUtf8(d.speciality), QString::fromUtf8(d.zone)});
}

// Works like seedDoctors, but guards report_items on its own, so products are still added when
// only the doctors are there already, and the other way round.
void seedProducts(Database& db, const QString& company) {
  if (!isEmpty(db, "report_items")) {
    return;
  }
  for (const char* name : kProducts) {
    db.query("INSERT INTO report_items (report_item_db, report_item_name) VALUES (?, ?)",
             {company, QString::fromUtf8(name)});
  }
}
