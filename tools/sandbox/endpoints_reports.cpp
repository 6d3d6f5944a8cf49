// /API/report/: the daily doctor-visit reports, kept per company database:
// filing and editing a report, the visit count of a doctor in a month, and
// the colleagues of a position whom a report can ask for help.
#include <QDate>
#include <QJsonArray>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seeds.h"

namespace {

// Field dates are ISO text, so text comparison follows the calendar. The index puts the two
// columns compared for equality before the date, which suits the month queries. AUTOINCREMENT
// keeps the id of a deleted report from being given to a new one. dr_id, the issue description,
// the note and the visited type may be NULL.
const char* const kReportSchema = R"(
CREATE TABLE IF NOT EXISTS reports (
  report_id INTEGER PRIMARY KEY AUTOINCREMENT,
  report_db TEXT NOT NULL,
  dr_id INTEGER,
  report_timestamp TEXT NOT NULL,
  report_fieldate TEXT NOT NULL,
  report_drname TEXT NOT NULL DEFAULT '',
  report_class TEXT NOT NULL DEFAULT '',
  report_speciality TEXT NOT NULL DEFAULT '',
  report_pharmacy TEXT NOT NULL DEFAULT '',
  report_region TEXT NOT NULL DEFAULT '',
  report_zone TEXT NOT NULL DEFAULT '',
  report_sequence TEXT NOT NULL DEFAULT '',
  report_items TEXT NOT NULL DEFAULT '',
  report_responses TEXT NOT NULL DEFAULT '',
  report_visited TEXT NOT NULL DEFAULT '',
  report_needs TEXT NOT NULL DEFAULT '',
  report_issue_description TEXT,
  report_note TEXT,
  users_id INTEGER NOT NULL,
  report_usersname TEXT NOT NULL DEFAULT '',
  report_visited_type TEXT
);
CREATE INDEX IF NOT EXISTS reports_by_user ON reports (report_db, users_id, report_fieldate);
)";

// A field date as the date picker writes it ("yyyy-M-d"), or as stored.
QDate fieldDateOf(const QString& text) {
  // Callers write the result back in ISO form, so "2024-3-5" is stored as 2024-03-05. Unpadded, it
  // would sort after 2024-12-01 and fall outside its month's range. If neither format fits, the
  // returned date is invalid.
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
  return date.isValid() ? date : QDate::fromString(text, Qt::ISODate);
}

// An empty text is stored as NULL, so that a report without one reads as absent.
QVariant textOrNull(const QString& text) {
  // Use this only for columns that allow NULL; most text columns of reports are NOT NULL.
  return text.isEmpty() ? QVariant() : QVariant(text);
}

// Text that is not a whole number, including empty text, gives a null value instead of 0, so a
// missing id cannot pass for a real one. Callers refuse the null where the id is required.
QVariant idOrNull(const QString& text) {
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  return ok ? QVariant(id) : QVariant();
}

}  // namespace

// Prepares the reports table, then registers the handlers around it: one files a row, one edits it
// by id, and one counts a doctor's visits. The colleague lookup reads the users table instead,
// which is why it alone checks the request with isUsersDatabase.
void addReportEndpoints(SandboxServer& server, SandboxData& data) {
  // The table has to exist before the seeding. IF NOT EXISTS lets this run at each start without
  // touching stored reports.
  data.db().execute(QString::fromLatin1(kReportSchema));
  seedFieldReports(data, QStringLiteral("DemoPharma"));

  server.addEndpoint(
      "/API/report/get_leader_for_notifications.php", [&data](const SandboxRequest& request) {
        if (!isUsersDatabase(request)) {
          return status("fail");
        }
        // When nobody holds the position, the answer is a success with an empty list.
        QJsonArray list;
        for (const QVariantMap& row :
             data.db().query("SELECT users_id, users_name, users_zone FROM users"
                             " WHERE users_company = ? AND users_position = ?"
                             " ORDER BY users_name",
                             {request.value("company"), request.value("position")})) {
          list.append(toJson(row));
        }
        QJsonObject answer = status("success");
        answer.insert("data", list);
        return answer;
      });

  server.addEndpoint("/API/report/calculatesequence.php", [&data](const SandboxRequest& request) {
    // The parameter called month holds a full date, and any day of the wanted month will do.
    const QDate day = fieldDateOf(request.value("month"));
    const QVariant doctor = idOrNull(request.value("drid"));
    const QVariant user = idOrNull(request.value("id"));
    if (!day.isValid() || doctor.isNull() || user.isNull()) {
      return status("fail");
    }
    // For 2024-3-17 the count covers 2024-03-01 up to but not including 2024-04-01; addMonths also
    // carries December into the next year.
    const QDate first(day.year(), day.month(), 1);
    // COUNT without GROUP BY yields one row even if no report matches, so rows.first() below has a
    // row to read and the count is then 0.
    const auto rows = data.db().query(
        "SELECT COUNT(*) AS n FROM reports WHERE report_db = ? AND dr_id = ? AND users_id = ?"
        " AND report_fieldate >= ? AND report_fieldate < ?",
        {request.value("dbName"), doctor, user, first.toString(Qt::ISODate),
         first.addMonths(1).toString(Qt::ISODate)});
    QJsonObject answer = status("success");
    // The key in the answer is the literal text COUNT(*); the alias n is used only to read the row
    // here. The count sits in an object inside an array of one.
    answer.insert("data", QJsonArray{QJsonObject{{"COUNT(*)", rows.first()["n"].toLongLong()}}});
    return answer;
  });

  server.addEndpoint(
      "/API/report/new_dailyreport_insert.php", [&data](const SandboxRequest& request) {
        const QDate day = fieldDateOf(request.value("fieldate"));
        const QVariant user = idOrNull(request.value("usersid"));
        // Only the date, the user and the timestamp are required. An unreadable drid is not
        // refused: the report is stored with a NULL dr_id, and calculatesequence.php does not
        // count it for any doctor.
        if (!day.isValid() || user.isNull() || request.value("timestamp").isEmpty()) {
          return status("fail");
        }
        // The twenty columns, placeholders and values are matched by position alone. Note that
        // users_id comes late, between the note and the user's name; a new column needs an entry
        // at the same place in all three.
        data.db().query(
            "INSERT INTO reports (report_db, dr_id, report_timestamp, report_fieldate,"
            " report_drname, report_class, report_speciality, report_pharmacy, report_region,"
            " report_zone, report_sequence, report_items, report_responses, report_visited,"
            " report_needs, report_issue_description, report_note, users_id, report_usersname,"
            " report_visited_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
            " ?, ?)",
            {request.value("dbName"),
             idOrNull(request.value("drid")),
             request.value("timestamp"),
             day.toString(Qt::ISODate),
             request.value("drname"),
             request.value("drClass"),
             request.value("speciality"),
             request.value("pharmacy"),
             request.value("region"),
             request.value("zone"),
             request.value("sequence"),
             request.value("items"),
             request.value("responses"),
             request.value("visited"),
             request.value("needs"),
             textOrNull(request.value("issueDescription")),
             textOrNull(request.value("note")),
             user,
             request.value("usersname"),
             textOrNull(request.value("visitedType"))});
        return status("success");
      });

  server.addEndpoint("/API/report/new_edit_report.php", [&data](const SandboxRequest& request) {
    // The parameter is spelled fieldDate here but fieldate in the insert.
    const QDate day = fieldDateOf(request.value("fieldDate"));
    const QVariant report = idOrNull(request.value("reportid"));
    if (!day.isValid() || report.isNull()) {
      return status("fail");
    }
    // Doctor, author, zone and timestamp stay as filed; only the visit's details change. Each
    // listed column is overwritten, so an empty note, issue description or visited type clears the
    // stored one to NULL.
    data.db().query(
        "UPDATE reports SET report_fieldate = ?, report_sequence = ?, report_items = ?,"
        " report_responses = ?, report_visited = ?, report_needs = ?,"
        " report_issue_description = ?, report_note = ?, report_visited_type = ?"
        " WHERE report_id = ? AND report_db = ?",
        {day.toString(Qt::ISODate), request.value("sequence"), request.value("items"),
         request.value("responses"), request.value("visited"), request.value("needs"),
         textOrNull(request.value("issueDescription")), textOrNull(request.value("note")),
         textOrNull(request.value("visitedType")), report, request.value("dbName")});
    // Zero changed rows means that this company has no report with that id.
    return data.db().changes() > 0 ? status("success") : status("fail");
  });
}
