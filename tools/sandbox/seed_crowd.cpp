/*
 * Fills the users and pharmacies tables with numbered rows, one colleague and one pharmacy per
 * pass of a single loop. Names, zones and addresses are picked by the loop index, so the same
 * count gives the same rows apart from the salts. Both tables must exist beforehand, because
 * nothing here creates them.
 */
#include "seed_crowd.h"

#include <QStringList>

#include "sandbox_data.h"

namespace {

// Zones as the application lists them. The pharmacies all lie in the zone of
// the drug-store demo account, so its chooser lists every one.
const QStringList kZones{"البصرة", "بغداد /الرصافة", "بغداد /الكرخ", "النجف", "بابل", "كركوك"};
const QString kPharmacyZone = QStringLiteral("البصرة");
const QStringList kNames{"Ali", "Huda", "Karim", "Layla", "Mustafa", "Noor", "Omar", "Sara"};
const QStringList kFamilies{"Haddad", "Jabbar", "Kadhim", "Saleh", "Tahir", "Yousif"};

}  // namespace

void seedCrowd(SandboxData& data, int count) {
  Database& db = data.db();
  // One crowd address is enough to stop, so a later call with a larger count adds nothing either.
  if (count <= 0 ||
      !db.query("SELECT 1 FROM users WHERE users_email LIKE 'crowd%@kestalon.demo' LIMIT 1")
           .isEmpty()) {
    return;
  }
  // One transaction spares a separate commit for each insert.
  db.execute(QStringLiteral("BEGIN"));
  for (int i = 0; i < count; ++i) {
    const QString zone = kZones.at(i % kZones.size());
    const bool leader = i % 10 == 0;  // the leave form's leaders run long too
    // The running number keeps names apart: the pairs from lists of 8 and 6 repeat after 24 rows.
    const QString name = QStringLiteral("%1 %2 %3")
                             .arg(kNames.at(i % kNames.size()), kFamilies.at(i % kFamilies.size()))
                             .arg(i + 1);
    // The hash column gets a second salt instead of the hash of a password.
    db.query(
        "INSERT INTO users (users_name, users_email, users_password_salt, users_password_hash,"
        " users_position, users_zone, users_rule, users_company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {name, QStringLiteral("crowd%1@kestalon.demo").arg(i + 1), SandboxData::newSalt(),
         SandboxData::newSalt(),
         leader ? QStringLiteral("Team leader") : QStringLiteral("Med. Rep."), zone, leader ? 1 : 0,
         QStringLiteral("DemoPharma")});
    // The number is padded to seven digits, so the first row gets 07900000001.
    db.query(
        "INSERT INTO pharmacies (pharmacy_name, pharmacy_zone, pharmacy_region, pharmacy_no,"
        " pharmacy_adress) VALUES (?, ?, ?, ?, ?)",
        {QStringLiteral("Pharmacy %1").arg(i + 1), kPharmacyZone,
         QStringLiteral("District %1").arg(i % 40 + 1),
         QStringLiteral("0790%1").arg(i + 1, 7, 10, QLatin1Char('0')),
         QStringLiteral("Street %1").arg(i % 90 + 1)});
  }
  db.execute(QStringLiteral("COMMIT"));
}
