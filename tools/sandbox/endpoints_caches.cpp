// /API/report/: the doctor directory by zone and the names of the products that
// reports mention, kept per company database, with seed rows for the demo
// company.
#include <QJsonArray>

#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

const char* const kCacheSchema = R"(
CREATE TABLE IF NOT EXISTS report_items (
  report_item_id INTEGER PRIMARY KEY AUTOINCREMENT,
  report_item_db TEXT NOT NULL,
  report_item_name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS doctors (
  survey_id INTEGER PRIMARY KEY AUTOINCREMENT,
  survey_db TEXT NOT NULL,
  survey_name TEXT NOT NULL,
  survey_region TEXT NOT NULL,
  survey_pharmacy TEXT NOT NULL,
  survey_class TEXT NOT NULL,
  survey_speciality TEXT NOT NULL,
  survey_zone TEXT NOT NULL
);
)";

void seed(Database& db) {
  const QString company = QStringLiteral("DemoPharma");
  if (db.query("SELECT COUNT(*) AS n FROM report_items").first()["n"].toLongLong() == 0) {
    for (const char* name : {"Amoxiclav 625 mg", "Cardiolol 50 mg", "Glucomet XR 500 mg",
                             "Rhinoclear Nasal Spray", "Vitamax D3 5000 IU"}) {
      db.query("INSERT INTO report_items (report_item_db, report_item_name) VALUES (?, ?)",
               {company, QString::fromUtf8(name)});
    }
  }
  if (db.query("SELECT COUNT(*) AS n FROM doctors").first()["n"].toLongLong() == 0) {
    struct Doctor {
      const char* name;
      const char* region;
      const char* pharmacy;
      const char* doctorClass;
      const char* speciality;
      const char* zone;
    };
    const Doctor doctors[] = {
        {"Dr. Ali Hassan", "Al-Ashar", "Al-Shifa Pharmacy", "A", "Cardiology", "البصرة"},
        {"Dr. Noor Jabbar", "Al-Jazair", "Al-Noor Pharmacy", "B", "Paediatrics", "البصرة"},
        {"Dr. Hadi Kareem", "Al-Kufa", "Al-Amal Pharmacy", "A", "Internal Medicine", "النجف"},
        {"Dr. Zainab Salim", "Al-Karrada", "Baghdad Pharmacy", "B", "Dermatology",
         "بغداد /الرصافة"},
        {"Dr. Mustafa Adel", "Al-Mansour", "Al-Rafidain Pharmacy", "C", "ENT", "بغداد /الكرخ"},
    };
    for (const Doctor& d : doctors) {
      db.query(
          "INSERT INTO doctors (survey_db, survey_name, survey_region, survey_pharmacy,"
          " survey_class, survey_speciality, survey_zone) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {company, QString::fromUtf8(d.name), QString::fromUtf8(d.region),
           QString::fromUtf8(d.pharmacy), QString::fromUtf8(d.doctorClass),
           QString::fromUtf8(d.speciality), QString::fromUtf8(d.zone)});
    }
  }
}

QJsonObject rowsAnswer(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

}  // namespace

void addCacheEndpoints(SandboxServer& server, SandboxData& data) {
  data.db().execute(QString::fromLatin1(kCacheSchema));
  seed(data.db());

  server.addEndpoint("/API/report/report_item.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(
        data.db().query("SELECT report_item_name FROM report_items WHERE report_item_db = ?"
                        " ORDER BY report_item_id",
                        {request.value("dbName")}));
  });

  server.addEndpoint("/API/report/drname.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(data.db().query(
        "SELECT survey_id, survey_name, survey_region, survey_pharmacy, survey_class,"
        " survey_speciality, survey_zone FROM doctors WHERE survey_db = ? AND survey_zone = ?"
        " ORDER BY survey_name",
        {request.value("dbName"), request.value("myzone")}));
  });
}
