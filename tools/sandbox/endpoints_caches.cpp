// /API/report/: the doctor directory by zone and the names of the products that
// reports mention, kept per company database, with seed rows for the demo
// company.
#include <QJsonArray>

#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seeds.h"

namespace {

// IF NOT EXISTS lets the schema run at each start over a file that already has the tables. All
// companies share them, and the column ending in `_db` tells their rows apart.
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

// No rows still give "success", with an empty list.
QJsonObject rowsAnswer(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

}  // namespace

void addCacheEndpoints(SandboxServer& server, SandboxData& data) {
  // The tables must be there before the seeds that fill them.
  data.db().execute(QString::fromLatin1(kCacheSchema));
  seedProducts(data.db(), QStringLiteral("DemoPharma"));
  seedDoctors(data.db(), QStringLiteral("DemoPharma"));

  server.addEndpoint("/API/report/report_item.php", [&data](const SandboxRequest& request) {
    return rowsAnswer(
        data.db().query("SELECT report_item_name FROM report_items WHERE report_item_db = ?"
                        " ORDER BY report_item_id",
                        {request.value("dbName")}));
  });

  // `myzone` holds the user's zones separated by commas.
  server.addEndpoint("/API/report/drname.php", [&data](const SandboxRequest& request) {
    // Empty parts are kept, so there is at least one mark: an empty `myzone` gives one empty zone,
    // and IN () is never built.
    const QStringList zones = request.value("myzone").split(',');
    QStringList marks;
    // The database comes first because its "?" stands first in the statement. "Karkh, Rusafa" then
    // adds two marks and two zones, which makes three parameters in all.
    QVariantList parameters{request.value("dbName")};
    for (const QString& zone : zones) {
      marks << "?";
      parameters << zone.trimmed();
    }
    return rowsAnswer(data.db().query(
        "SELECT survey_id, survey_name, survey_region, survey_pharmacy, survey_class,"
        " survey_speciality, survey_zone FROM doctors WHERE survey_db = ? AND survey_zone IN (" +
            marks.join(", ") + ") ORDER BY survey_name",
        parameters));
  });
}
