// /API/drug_store/: the registration of a pharmacy (one name once in a zone)
// and the regions of a zone's pharmacies.
#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

QJsonObject pharmacyRefusal(const QString& message) {
  return QJsonObject{{"status", "fail"}, {"message", message}};
}

// Returns at the first failed check and inserts only after all have passed. The name is stored
// trimmed, so outer spaces cannot make a second name; the other fields are trimmed just to test
// for emptiness and are stored as sent.
QJsonObject insertPharmacy(Database& db, const SandboxRequest& request) {
  const QString name = request.value("pharmacyName").trimmed();
  const QString zone = request.value("pharmacyZone");
  // The array order decides the message: when region and zone are both blank, only pharmacyRegion
  // is named.
  for (const char* field :
       {"pharmacyName", "pharmacyRegion", "pharmacyZone", "pharmacyNo", "pharmacyAdress"}) {
    if (request.value(QLatin1String(field)).trimmed().isEmpty()) {
      return pharmacyRefusal(QStringLiteral("The pharmacy lacks its %1").arg(QLatin1String(field)));
    }
  }
  // Name and zone are compared as a pair, so the same name in another zone passes.
  if (!db.query("SELECT 1 FROM pharmacies WHERE pharmacy_name = ? AND pharmacy_zone = ?",
                {name, zone})
           .isEmpty()) {
    return pharmacyRefusal(
        QStringLiteral("The pharmacy %1 is registered in %2 already").arg(name, zone));
  }
  db.query(
      "INSERT INTO pharmacies (pharmacy_name, pharmacy_zone, pharmacy_region, pharmacy_no,"
      " pharmacy_adress) VALUES (?, ?, ?, ?, ?)",
      {name, zone, request.value("pharmacyRegion"), request.value("pharmacyNo"),
       request.value("pharmacyAdress")});
  return status("success");
}

}  // namespace

void addPharmacyEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/drug_store/insert_pharmacy.php", [&data](const SandboxRequest& request) {
    // A request that isDrugStoreDatabase rejects gets a bare fail, without the reason that
    // insertPharmacy's refusals carry.
    return isDrugStoreDatabase(request) ? insertPharmacy(data.db(), request) : status("fail");
  });

  server.addEndpoint("/API/drug_store/get_all_region.php", [&data](const SandboxRequest& request) {
    if (!isDrugStoreDatabase(request)) {
      return status("fail");
    }
    // The filter fixes the zone, so DISTINCT leaves one row per region however many pharmacies
    // share it.
    return successRows(data.db().query(
        "SELECT DISTINCT pharmacy_region, pharmacy_zone FROM pharmacies WHERE pharmacy_zone = ?"
        " ORDER BY pharmacy_region",
        {request.value("zone")}));
  });
}
