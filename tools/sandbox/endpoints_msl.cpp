// /API/msl/: the MSL work of a company (by `dbName`): its activities and the
// assessments of its representatives by quartile, each listed, added,
// changed and deleted. Like the real backend, these endpoints do not check
// who makes a change.
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

#include "endpoints.h"
#include "report_rows.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "seed_msl.h"

namespace {

// The names serve as request keys, and their order is the order of the score columns in the insert
// and update statements. mslScoresOf walks this array, so reordering it would store scores in the
// wrong columns without any error.
const char* const kMslScoreFields[] = {"a1", "a2", "a3", "a4", "a5", "a6"};

// Trimming is only for the test, so a text of spaces counts as missing while a text such as "
// Basra " passes and is later stored with its spaces. Callers run this before any statement, so a
// rejected request leaves the table untouched.
bool mslFieldsGiven(const SandboxRequest& request, std::initializer_list<const char*> names) {
  return std::all_of(names.begin(), names.end(), [&request](const char* name) {
    return !request.value(QString::fromLatin1(name)).trimmed().isEmpty();
  });
}

// Compares the raw text without trimming, so "", " 1" and "01" are all refused. The handlers can
// then call toInt() on the flag and get exactly 0 or 1.
bool isMslHelper(const QString& text) {
  return text == QLatin1String("0") || text == QLatin1String("1");
}

// Where a quartile text ("Q3, 2025") stands in time; -1 for another text.
int mslQuartileOrder(const QString& quartile) {
  // Static, so the pattern is compiled once and not again for each comparison of the sort that
  // calls this function.
  static const QRegularExpression form(QStringLiteral("^Q([1-4]), ([0-9]{4})$"));
  const QRegularExpressionMatch match = form.match(quartile);
  // The year is weighted by ten so that it outranks the quarter: "Q1, 2025" gives 20251 and "Q4,
  // 2024" gives 20244, so the former is later. The quarter stays below ten, so two different
  // quartiles never share a number.
  return match.hasMatch() ? match.captured(2).toInt() * 10 + match.captured(1).toInt() : -1;
}

// The six scores and the total of a request as integers; nothing when one is no whole number.
std::optional<QVariantList> mslScoresOf(const SandboxRequest& request) {
  // Ends up with seven values, a1 to a6 and then the total. Both assessment statements splice this
  // list into their bound values, so its length and order must match their placeholders.
  QVariantList scores;
  for (const char* field : kMslScoreFields) {
    // toLongLong() turns unreadable text into 0 without complaint, so the check has to come first.
    // Otherwise a missing score would be stored as a real 0.
    if (!isId(request.value(QString::fromLatin1(field)))) {
      return std::nullopt;
    }
    scores << request.value(QString::fromLatin1(field)).toLongLong();
  }
  if (!isId(request.value("aTotal"))) {
    return std::nullopt;
  }
  // The total is taken from the request as sent, not summed from the six scores, and goes last
  // because assessment_total follows assessment_a6 in both statements.
  scores << request.value("aTotal").toLongLong();
  return scores;
}

// Call it directly after the update or delete it reports on, because it relies on the change count
// of the statement just run. An id that does not exist, or that belongs to another company,
// matches no row and so answers "fail".
QJsonObject mslChanged(Database& db) {
  return db.changes() > 0 ? answer("success") : answer("fail");
}

// The handlers keep a reference to data and run later, when requests come in, so data must outlive
// the server's use of them. Each statement also filters by activity_db, which keeps one company's
// requests away from another's rows.
void addActivityEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/msl/activity_details.php", [&data](const SandboxRequest& request) {
    QJsonArray rows;
    // A dbName without activities is no error: the loop does not run and "success" goes out with
    // an empty list.
    for (const QVariantMap& row : data.db().query(
             "SELECT activity_id, activity_date, activity_type, activity_name,"
             " activity_governorate, activity_lcation, activity_by, activity_by_id, rtdHelper,"
             " eventHelper FROM msl_activities WHERE activity_db = ? ORDER BY activity_id",
             {request.value("dbName")})) {
      rows.append(toJson(row));
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/msl/activity_insert.php", [&data](const SandboxRequest& request) {
    if (!mslFieldsGiven(request, {"date", "type", "name", "governorate", "location"}) ||
        !isId(request.value("insertByID")) || !isMslHelper(request.value("rtdHelper")) ||
        !isMslHelper(request.value("eventHelper"))) {
      return answer("fail");
    }
    // The bound values follow the column list one by one, ten of each. insertBy is stored as given
    // and is not among the required fields, unlike insertByID, which must pass isId before it is
    // converted.
    data.db().query(
        "INSERT INTO msl_activities (activity_db, activity_date, activity_type, activity_name,"
        " activity_governorate, activity_lcation, activity_by, activity_by_id, rtdHelper,"
        " eventHelper) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("date"), request.value("type"),
         request.value("name"), request.value("governorate"), request.value("location"),
         request.value("insertBy"), request.value("insertByID").toLongLong(),
         request.value("rtdHelper").toInt(), request.value("eventHelper").toInt()});
    return answer("success");
  });

  server.addEndpoint("/API/msl/activity_edit.php", [&data](const SandboxRequest& request) {
    if (!mslFieldsGiven(request, {"date", "type", "name", "governorate", "location"}) ||
        !isId(request.value("activityID")) || !isMslHelper(request.value("rtdHelper")) ||
        !isMslHelper(request.value("eventHelper"))) {
      return answer("fail");
    }
    // The two values of the WHERE clause come last in the list, after the seven new ones.
    // activity_by and activity_by_id are not set, so an edit keeps the person who was recorded at
    // the insert.
    data.db().query(
        "UPDATE msl_activities SET activity_date = ?, activity_type = ?, activity_name = ?,"
        " activity_governorate = ?, activity_lcation = ?, rtdHelper = ?, eventHelper = ?"
        " WHERE activity_db = ? AND activity_id = ?",
        {request.value("date"), request.value("type"), request.value("name"),
         request.value("governorate"), request.value("location"),
         request.value("rtdHelper").toInt(), request.value("eventHelper").toInt(),
         request.value("dbName"), request.value("activityID").toLongLong()});
    return mslChanged(data.db());
  });

  server.addEndpoint("/API/msl/activity_delete.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("activityID"))) {
      return answer("fail");
    }
    data.db().query("DELETE FROM msl_activities WHERE activity_db = ? AND activity_id = ?",
                    {request.value("dbName"), request.value("activityID").toLongLong()});
    return mslChanged(data.db());
  });
}

void addAssessmentEndpoints(SandboxServer& server, SandboxData& data) {
  // The quartiles that have assessments, the latest first.
  server.addEndpoint("/API/msl/assessment_by_quartile.php", [&data](const SandboxRequest& request) {
    QStringList quartiles;
    // The query has no ORDER BY because sorting the text would compare the quarter before the
    // year, placing "Q4, 2024" above "Q1, 2025".
    for (const QVariantMap& row :
         data.db().query("SELECT DISTINCT assessment_quartile FROM msl_assessments"
                         " WHERE assessment_db = ?",
                         {request.value("dbName")})) {
      quartiles << row["assessment_quartile"].toString();
    }
    // Descending by mslQuartileOrder, so texts that are not in the quartile form, which count as
    // -1, come last. The stable sort keeps several of those in the order the query gave them.
    std::stable_sort(quartiles.begin(), quartiles.end(), [](const QString& a, const QString& b) {
      return mslQuartileOrder(a) > mslQuartileOrder(b);
    });
    QJsonArray rows;
    for (const QString& quartile : quartiles) {
      rows.append(QJsonObject{{"assessment_quartile", quartile}});
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/msl/assessment_details.php", [&data](const SandboxRequest& request) {
    QJsonArray rows;
    // The quartile is matched as exact text, so a client should send it just as
    // assessment_by_quartile returned it.
    for (const QVariantMap& row : data.db().query(
             "SELECT assessment_id, assessment_name, assessment_zone, assessment_userID,"
             " assessment_quartile, assessment_a1, assessment_a2, assessment_a3, assessment_a4,"
             " assessment_a5, assessment_a6, assessment_total, assessment_by,"
             " assessment_updated_by FROM msl_assessments WHERE assessment_db = ?"
             " AND assessment_quartile = ? ORDER BY assessment_id",
             {request.value("dbName"), request.value("quartile")})) {
      rows.append(toJson(row));
    }
    return answer("success", rows);
  });

  server.addEndpoint("/API/msl/assessment_insert.php", [&data](const SandboxRequest& request) {
    const std::optional<QVariantList> scores = mslScoresOf(request);
    // The test of scores stands first, and *scores is read only after this return, so an empty
    // optional is never dereferenced. The zone is not required here.
    if (!scores || !mslFieldsGiven(request, {"name", "quartile"}) ||
        !isId(request.value("userID"))) {
      return answer("fail");
    }
    // Fourteen placeholders are filled by three joined lists: five leading values, the seven from
    // mslScoresOf and two names. By is bound twice, so a new assessment names its creator as its
    // last updater too.
    data.db().query(
        "INSERT INTO msl_assessments (assessment_db, assessment_name, assessment_zone,"
        " assessment_userID, assessment_quartile, assessment_a1, assessment_a2, assessment_a3,"
        " assessment_a4, assessment_a5, assessment_a6, assessment_total, assessment_by,"
        " assessment_updated_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        QVariantList{request.value("dbName"), request.value("name"), request.value("zone"),
                     request.value("userID").toLongLong(), request.value("quartile")} +
            *scores + QVariantList{request.value("By"), request.value("By")});
    return answer("success");
  });

  server.addEndpoint("/API/msl/assessment_edit.php", [&data](const SandboxRequest& request) {
    const std::optional<QVariantList> scores = mslScoresOf(request);
    if (!scores || !mslFieldsGiven(request, {"quartile"}) || !isId(request.value("assessmentID"))) {
      return answer("fail");
    }
    // Eleven values are bound: the quartile, the seven scores, updatedBy and the two keys of the
    // WHERE clause. Name, zone, user and assessment_by stay as they were inserted; only
    // assessment_updated_by records who made the edit.
    data.db().query(
        "UPDATE msl_assessments SET assessment_quartile = ?, assessment_a1 = ?,"
        " assessment_a2 = ?, assessment_a3 = ?, assessment_a4 = ?, assessment_a5 = ?,"
        " assessment_a6 = ?, assessment_total = ?, assessment_updated_by = ?"
        " WHERE assessment_db = ? AND assessment_id = ?",
        QVariantList{request.value("quartile")} + *scores +
            QVariantList{request.value("updatedBy"), request.value("dbName"),
                         request.value("assessmentID").toLongLong()});
    return mslChanged(data.db());
  });

  server.addEndpoint("/API/msl/assessment_delete.php", [&data](const SandboxRequest& request) {
    if (!isId(request.value("assessmentID"))) {
      return answer("fail");
    }
    data.db().query("DELETE FROM msl_assessments WHERE assessment_db = ? AND assessment_id = ?",
                    {request.value("dbName"), request.value("assessmentID").toLongLong()});
    return mslChanged(data.db());
  });
}

}  // namespace

// Seeding comes before registration, so no request can reach these handlers while the demo rows
// are still being written.
void addMslEndpoints(SandboxServer& server, SandboxData& data) {
  seedMslWork(data, QStringLiteral("DemoPharma"));
  addActivityEndpoints(server, data);
  addAssessmentEndpoints(server, data);
}
