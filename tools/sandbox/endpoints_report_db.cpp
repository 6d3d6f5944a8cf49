// /API/report/: the report database over the reports table: one
// representative's reports of a month, the months that have reports, deleting
// a report, the representatives of zones and the zones that have reports.
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_report_db.h"

namespace {

// "MMM, yyyy" with English month names, whatever the system's locale.
QDate monthOf(const QString& text) {
  // The text has no day, so the first is put in front: "Mar, 2024" is read as "1 Mar, 2024" and
  // gives 2024-03-01. Unreadable text gives an invalid date, which the caller has to check.
  return QLocale::c().toDate(QStringLiteral("1 ") + text, QStringLiteral("d MMM, yyyy"));
}

}  // namespace

// Seeds the demo company, then registers the handlers that read and delete rows of the reports
// table, whose columns are defined in kReportSchema. The handlers work together as a path: zones
// lead to representatives, a representative to months, and a month to its reports.
void addReportDatabaseEndpoints(SandboxServer& server, SandboxData& data) {
  seedReportDatabase(data, QStringLiteral("DemoPharma"));

  server.addEndpoint("/API/report/data_by_id.php", [&data](const SandboxRequest& request) {
    const QDate first = monthOf(request.value("date"));
    if (!first.isValid() || !isId(request.value("id"))) {
      return answer("fail");
    }
    QJsonArray rows;
    // The range includes the first day and excludes the first of the next month, so no month
    // length is needed: March 2024 runs from 2024-03-01 to before 2024-04-01. Comparing as text
    // works because the field dates are stored in ISO form.
    for (const QVariantMap& row : data.db().query(
             "SELECT * FROM reports WHERE report_db = ? AND users_id = ? AND report_fieldate >= ?"
             " AND report_fieldate < ? ORDER BY report_fieldate, report_timestamp, report_id",
             {request.value("dbName"), request.value("id").toLongLong(),
              first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)})) {
      rows.append(reportAnswerRow(row));
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/report/database_by_date.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("usersid"))) {
      return answer("fail");
    }
    QJsonArray months;
    // The first seven characters of an ISO date are its year and month, so 2024-03-15 and
    // 2024-03-02 both give 2024-03 and appear once, with the newest month first.
    for (const QVariantMap& row :
         data.db().query("SELECT DISTINCT substr(report_fieldate, 1, 7) AS month FROM reports"
                         " WHERE report_db = ? AND users_id = ? ORDER BY month DESC",
                         {request.value("dbName"), request.value("usersid").toLongLong()})) {
      // The added day makes a full date that can be parsed; a stored date that does not yield one
      // is left out of the list.
      const QDate first = QDate::fromString(row["month"].toString() + "-01", Qt::ISODate);
      if (first.isValid()) {
        // This is the format monthOf reads, so an entry can be sent back as the date of
        // data_by_id.php. Change both together.
        months.append(QJsonObject{
            {"formatted_date", QLocale::c().toString(first, QStringLiteral("MMM, yyyy"))}});
      }
    }
    return answer("success", months);
  });

  server.addEndpoint("/API/report/deletereport.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("reportid"))) {
      return answer("fail");
    }
    // The company is part of the condition, so an id that belongs to another company's report
    // deletes nothing and is answered with fail.
    data.db().query("DELETE FROM reports WHERE report_db = ? AND report_id = ?",
                    {request.value("dbName"), request.value("reportid").toLongLong()});
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });

  // The zones arrive as one text, separated by commas.
  server.addEndpoint(
      "/API/report/dailyreportbynameadmin.php", [&data](const SandboxRequest& request) {
        QJsonArray users;
        // The database name comes first because its placeholder precedes the zone list in the
        // query; the zones follow in the order of their marks.
        QVariantList parameters{request.value("dbName")};
        QStringList marks;
        for (const QString& zone : request.value("zone").split(',', Qt::SkipEmptyParts)) {
          parameters << zone.trimmed();
          marks << QStringLiteral("?");
        }
        // Returns before a query with an empty IN list could be built.
        if (marks.isEmpty()) {
          return answer("success", users);
        }
        // Only question marks are joined into the SQL, while the zone texts are bound: two zones
        // give IN (?, ?) and three parameters. Grouping by users_id lists a representative once
        // even if the reports carry different names, and last_date is the latest among the
        // requested zones only.
        for (const QVariantMap& row :
             data.db().query("SELECT users_id, MAX(report_usersname) AS report_usersname,"
                             " MAX(report_fieldate) AS last_date FROM reports WHERE report_db = ?"
                             " AND report_zone IN (" +
                                 marks.join(", ") + ") GROUP BY users_id ORDER BY report_usersname",
                             parameters)) {
          users.append(QJsonObject{{"report_usersname", row["report_usersname"].toString()},
                                   {"users_id", row["users_id"].toLongLong()},
                                   {"last_date", dayText(row["last_date"])}});
        }
        return answer("success", users);
      });

  server.addEndpoint("/API/report/dailyreportbyzonesuper.php",
                     [&data](const SandboxRequest& request) {
                       QJsonArray zones;
                       // GROUP BY without an aggregate serves to list each zone once.
                       for (const QVariantMap& row :
                            data.db().query("SELECT report_zone FROM reports WHERE report_db = ?"
                                            " GROUP BY report_zone ORDER BY report_zone",
                                            {request.value("dbName")})) {
                         zones.append(QJsonObject{{"report_zone", row["report_zone"].toString()}});
                       }
                       return answer("success", zones);
                     });
}
