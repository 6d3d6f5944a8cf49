// The analysis endpoints over the reports table: every report of one doctor,
// and one representative's reports of the last six months, oldest first.
#include <QDate>

#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// Keeps the order of the stored rows, so the sorting is up to each query. No rows still give
// "success" with an empty list.
QJsonObject reportsAnswer(const QList<QVariantMap>& stored) {
  QJsonArray rows;
  for (const QVariantMap& row : stored) {
    rows.append(reportAnswerRow(row));
  }
  return answer("success", rows);
}

}  // namespace

void addAnalysisEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/survey/dr_analysis.php", [&data](const SandboxRequest& request) {
    // Checked before toLongLong, which would turn a text that is no number into 0.
    if (!isId(request.value("drid"))) {
      return answer("fail");
    }
    // Reports of the same day are ordered by their timestamp and then by their id, so the order
    // stays the same from call to call.
    return reportsAnswer(
        data.db().query("SELECT * FROM reports WHERE report_db = ? AND dr_id = ?"
                        " ORDER BY report_fieldate, report_timestamp, report_id",
                        {request.value("dbName"), request.value("drid").toLongLong()}));
  });

  server.addEndpoint("/API/report/new_med_rep_chart.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("id"))) {
      return answer("fail");
    }
    // The day is cut to the length of the month: from 31 August it goes back to the last day of
    // February. The ISO form lets SQL compare dates as text, and the first day itself is included.
    const QDate since = QDate::currentDate().addMonths(-6);
    return reportsAnswer(data.db().query(
        "SELECT * FROM reports WHERE report_db = ? AND users_id = ? AND report_fieldate >= ?"
        " ORDER BY report_fieldate, report_timestamp, report_id",
        {request.value("dbName"), request.value("id").toLongLong(), since.toString(Qt::ISODate)}));
  });
}
