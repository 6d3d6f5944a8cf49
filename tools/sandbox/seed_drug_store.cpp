/*
 * Creates four tables and fills three of them from constant arrays. The schema runs first because
 * the emptiness checks select from its tables. Each table is then checked by itself, so one that
 * already has rows does not keep the others from being filled. The invoices table is only created
 * here; seedInvoices fills it from the drug stores and pharmacies stored by this code.
 */
#include "seed_drug_store.h"

#include <QString>

#include "database.h"

namespace {

// IF NOT EXISTS leaves an existing table as it is, so a column added here does not reach a
// database made earlier. invoice_drugstore_id is text because an invoice of two stores holds both
// ids, as in "1,2". invoice_date_range may be NULL, which is how an invoice without a period is
// stored.
const char* const kDrugStoreTables = R"(
CREATE TABLE IF NOT EXISTS drugstores (
  drugstore_id INTEGER PRIMARY KEY AUTOINCREMENT,
  drugstore_name TEXT NOT NULL,
  drugstore_zone TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS pharmacies (
  pharmacy_id INTEGER PRIMARY KEY AUTOINCREMENT,
  pharmacy_name TEXT NOT NULL,
  pharmacy_zone TEXT NOT NULL,
  pharmacy_region TEXT NOT NULL,
  pharmacy_no TEXT NOT NULL DEFAULT '',
  pharmacy_adress TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS drug_products (
  pro_id INTEGER PRIMARY KEY AUTOINCREMENT,
  pro_db TEXT NOT NULL,
  pro_merg TEXT NOT NULL,
  pro_price TEXT NOT NULL,
  pro_stock INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS invoices (
  invoice_id INTEGER PRIMARY KEY AUTOINCREMENT,
  invoice_timestamp TEXT NOT NULL,
  invoice_pharmacy_id INTEGER NOT NULL,
  invoice_pharmacy TEXT NOT NULL,
  invoice_drugstore_name TEXT NOT NULL,
  invoice_date_range TEXT,
  invoice_drugstore_id TEXT NOT NULL,
  invoice_general_bounce INTEGER NOT NULL,
  invoice_items TEXT NOT NULL,
  invoice_by TEXT NOT NULL,
  invoice_by_id INTEGER NOT NULL,
  invoice_notes TEXT NOT NULL DEFAULT '',
  invoice_approve1 TEXT NOT NULL DEFAULT 'Pending',
  invoice_approve2 TEXT NOT NULL DEFAULT 'Pending',
  invoice_image TEXT NOT NULL,
  invoice_image_arrival TEXT NOT NULL DEFAULT '',
  invoice_list INTEGER NOT NULL DEFAULT 0
);
)";

// Shared by drug stores and pharmacies; the region stays blank for stores, whose table has no such
// column.
struct SeedPlace {
  const char* name;
  const char* zone;
  const char* region;
};

// Zones as the application lists them.
const SeedPlace kSeedDrugStores[] = {
    {"Shatt Al-Arab Drug Store", "البصرة", ""},
    {"Al-Rafidain Drug Store", "البصرة", ""},
    {"Al-Faw Medical Store", "البصرة", ""},
    {"Al-Mansour Drug Store", "بغداد /الكرخ", ""},
    {"Al-Rusafa Medical Store", "بغداد /الرصافة", ""},
    {"Al-Zahraa Drug Store", "النجف", ""},
    {"Babil Medical Store", "بابل", ""},
    {"Kirkuk Central Drug Store", "كركوك", ""},
};

// The last pharmacy lies in a zone without a drug store, which makes seedInvoices take its
// fallback store.
const SeedPlace kSeedPharmacies[] = {
    {"Al-Shifa Pharmacy", "البصرة", "Al-Ashar"},
    {"Dar Al-Dawaa / Basra", "البصرة", "Al-Jazaer"},
    {"Ibn Sina Pharmacy", "البصرة", "Abu Al-Khasib"},
    {"Al-Amal Pharmacy", "البصرة", "Al-Zubair"},
    {"Al-Karkh Pharmacy", "بغداد /الكرخ", "Al-Mansour"},
    {"Al-Hayat Pharmacy", "بغداد /الرصافة", "Al-Karrada"},
    {"Al-Kufa Pharmacy", "النجف", "Al-Kufa"},
    {"Al-Hilla Pharmacy", "بابل", "Al-Hilla"},
    {"Misan Pharmacy", "ميسان", "Al-Amarah"},
};

// The price is text, so "15.750" keeps its last zero.
struct SeedProduct {
  const char* name;
  const char* price;
  int stock;
};

// Some out of stock, some under 10 pieces.
const SeedProduct kSeedProducts[] = {
    {"Cardiolol 50 mg", "15.750", 300}, {"Talvocef 500 mg", "12.500", 120},
    {"Talvomox 250 mg", "8.250", 0},    {"Respira Syrup", "6.000", 7},
    {"Gastrofin 20 mg", "9.500", 4},    {"Vitalon D3", "5.250", 0},
    {"Dermacalm Cream", "7.000", 45},   {"Neurotal 75 mg", "22.000", 9},
};

// Stops at the first row found; the table name is pasted in and must be a fixed one.
bool drugTableEmpty(Database& db, const char* table) {
  return db.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table))).isEmpty();
}

}  // namespace

void prepareDrugStore(Database& db) {
  db.execute(QString::fromLatin1(kDrugStoreTables));
  if (drugTableEmpty(db, "drugstores")) {
    for (const SeedPlace& store : kSeedDrugStores) {
      db.query("INSERT INTO drugstores (drugstore_name, drugstore_zone) VALUES (?, ?)",
               {QString::fromUtf8(store.name), QString::fromUtf8(store.zone)});
    }
  }
  // seedCrowd writes to this table too, so if it ran first these pharmacies would be left out.
  if (drugTableEmpty(db, "pharmacies")) {
    // Counts the phone numbers up from 07800000001, the counter padded to four digits.
    int phone = 1;
    for (const SeedPlace& pharmacy : kSeedPharmacies) {
      db.query(
          "INSERT INTO pharmacies (pharmacy_name, pharmacy_zone, pharmacy_region, pharmacy_no,"
          " pharmacy_adress) VALUES (?, ?, ?, ?, ?)",
          {QString::fromUtf8(pharmacy.name), QString::fromUtf8(pharmacy.zone),
           QString::fromUtf8(pharmacy.region),
           QStringLiteral("0780000%1").arg(phone++, 4, 10, QLatin1Char('0')),
           QString::fromUtf8(pharmacy.region) + QStringLiteral(" main street")});
    }
  }
  if (drugTableEmpty(db, "drug_products")) {
    for (const SeedProduct& product : kSeedProducts) {
      db.query(
          "INSERT INTO drug_products (pro_db, pro_merg, pro_price, pro_stock)"
          " VALUES ('talvor', ?, ?, ?)",
          {QString::fromUtf8(product.name), QString::fromLatin1(product.price), product.stock});
    }
  }
}
