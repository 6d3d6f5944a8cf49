// /API/msl/field_*.php: the MSL field reports of a company (by `dbName`):
// the authors, an author's dates and the reports of one date, each report
// added, changed and deleted. Like the real backend, these endpoints do not
// check who makes a change.
#include <QDate>
#include <QJsonArray>
#include <algorithm>

#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_msl_field_reports.h"

namespace {

// Shared by the author list and the report list, so both return rows with the same keys. It is
// placed into the SQL text through arg(), which does no quoting, so it must remain a fixed text;
// request values are bound with "?" instead.
const char* const kFieldColumns =
    "field_id, field_date, field_med_rep_name, field_dr_name, field_zone, field_region,"
    " field_items, field_evaluation, field_notes, field_by, field_by_id";

// The report's texts as a request carries them; nothing when a required one
// is empty or the evaluation is neither empty nor a whole number.
std::optional<QVariantList> fieldReportOf(const SandboxRequest& request) {
  // Collects eight values in the order date, medRepName, drName, zone, region, items, evaluation,
  // notes. The insert and the update list their columns in the same order, so a change here needs
  // the same change in both.
  QVariantList values;
  for (const char* name : {"date", "medRepName", "drName", "zone", "region", "items"}) {
    const QString value = request.value(QString::fromLatin1(name));
    // The region alone may be empty. It is still appended below, because leaving it out would
    // shift items and everything after it by one column.
    if (value.trimmed().isEmpty() && QLatin1String(name) != QLatin1String("region")) {
      return std::nullopt;
    }
    values << value;
  }
  const QString evaluation = request.value("evaluation").trimmed();
  // Without this check a text such as "good" would also convert to 0 and could not be told from a
  // report without an evaluation.
  if (!evaluation.isEmpty() && !isId(evaluation)) {
    return std::nullopt;
  }
  values << evaluation.toLongLong();  // none: 0
  // The notes are required like the texts above but are handled after the evaluation, since
  // field_notes follows field_evaluation in both statements.
  if (request.value("notes").trimmed().isEmpty()) {
    return std::nullopt;
  }
  values << request.value("notes");
  return values;
}

QJsonArray fieldRows(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return list;
}

}  // namespace

void addMslFieldReportEndpoints(SandboxServer& server, SandboxData& data) {
  seedMslFieldReports(data, QStringLiteral("DemoPharma"));

  // One whole row per author (the latest report), by name.
  server.addEndpoint("/API/msl/field_by_name.php", [&data](const SandboxRequest& request) {
    // "Latest" means the highest field_id, not the latest field_date: an author with reports 4 and
    // 9 is shown by report 9 even if report 4 carries a later date. Grouping by field_by_id keeps
    // two authors of the same name apart, and the second sort key gives them a fixed order.
    return answer("success", fieldRows(data.db().query(
                                 QStringLiteral("SELECT %1 FROM msl_field_reports WHERE field_id IN"
                                                " (SELECT MAX(field_id) FROM msl_field_reports"
                                                " WHERE field_db = ? GROUP BY field_by_id)"
                                                " ORDER BY field_by, field_by_id")
                                     .arg(QLatin1String(kFieldColumns)),
                                 {request.value("dbName")})));
  });

  // The author's dates, the latest first.
  server.addEndpoint("/API/msl/field_date_group.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("userID"))) {
      return answer("fail");
    }
    QStringList dates;
    for (const QVariantMap& row :
         data.db().query("SELECT DISTINCT field_date FROM msl_field_reports"
                         " WHERE field_db = ? AND field_by_id = ?",
                         {request.value("dbName"), request.value("userID").toLongLong()})) {
      dates << row["field_date"].toString();
    }
    // The dates are stored as text without leading zeros, so they are parsed for comparison. As
    // plain text "2025-9-30" would rank above "2025-10-2", although October is later. A text that
    // does not parse gives an invalid QDate, which compares below the valid ones and so lands at
    // the end.
    std::stable_sort(dates.begin(), dates.end(), [](const QString& a, const QString& b) {
      return QDate::fromString(a, "yyyy-M-d") > QDate::fromString(b, "yyyy-M-d");
    });
    QJsonArray rows;
    for (const QString& date : dates) {
      // The key differs from the column name field_date, but the value is the stored text
      // unchanged. field_details compares the date as text, so the client can send this value back
      // as it is.
      rows.append(QJsonObject{{"formatted_date", date}});
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/msl/field_details.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("userID"))) {
      return answer("fail");
    }
    // The result is empty but still a "success" when the author has no report on that date.
    // Reports of one date come in the order they were added, by field_id.
    return answer("success",
                  fieldRows(data.db().query(
                      QStringLiteral("SELECT %1 FROM msl_field_reports WHERE field_db = ? AND"
                                     " field_by_id = ? AND field_date = ? ORDER BY field_id")
                          .arg(QLatin1String(kFieldColumns)),
                      {request.value("dbName"), request.value("userID").toLongLong(),
                       request.value("date")})));
  });

  server.addEndpoint("/API/msl/field_insert.php", [&data](const SandboxRequest& request) {
    const std::optional<QVariantList> report = fieldReportOf(request);
    if (!report || !isId(request.value("byID"))) {
      return answer("fail");
    }
    // One company name, the eight values of fieldReportOf and the two author values fill the
    // eleven placeholders. The texts are stored untrimmed, as only the checks trim them.
    data.db().query(
        "INSERT INTO msl_field_reports (field_db, field_date, field_med_rep_name, field_dr_name,"
        " field_zone, field_region, field_items, field_evaluation, field_notes, field_by,"
        " field_by_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        QVariantList{request.value("dbName")} + *report +
            QVariantList{request.value("by"), request.value("byID").toLongLong()});
    return answer("success");
  });

  server.addEndpoint("/API/msl/field_edit.php", [&data](const SandboxRequest& request) {
    const std::optional<QVariantList> report = fieldReportOf(request);
    if (!report || !isId(request.value("fieldID"))) {
      return answer("fail");
    }
    // The eight values of fieldReportOf fill the SET part, and the company and the id fill the
    // WHERE part. field_by and field_by_id are left alone, so an edited report stays under its
    // author. Every field is replaced: an edit that sends no evaluation sets it back to 0.
    data.db().query(
        "UPDATE msl_field_reports SET field_date = ?, field_med_rep_name = ?, field_dr_name = ?,"
        " field_zone = ?, field_region = ?, field_items = ?, field_evaluation = ?,"
        " field_notes = ? WHERE field_db = ? AND field_id = ?",
        *report + QVariantList{request.value("dbName"), request.value("fieldID").toLongLong()});
    // Has to follow the update directly, as it reads the change count of that statement. It is 0
    // when the id is unknown or the report belongs to another company.
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });

  server.addEndpoint("/API/msl/field_delete.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("fieldID"))) {
      return answer("fail");
    }
    // If the author's newest report is deleted, field_by_name falls back to the next highest id by
    // itself, since it looks up the maximum on each request.
    data.db().query("DELETE FROM msl_field_reports WHERE field_db = ? AND field_id = ?",
                    {request.value("dbName"), request.value("fieldID").toLongLong()});
    return data.db().changes() > 0 ? answer("success") : answer("fail");
  });
}
