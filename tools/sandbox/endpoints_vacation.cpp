// /API/vacation/: leave requests and their two-level decisions, the leaders
// a request can name, and seed requests of the demo company in every state.
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QSet>
#include <algorithm>
#include <optional>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// The 'Pending' defaults matter: vacationinsert.php leaves both decision columns out, and
// action_vacation.php only writes to a level that still holds exactly this text.
const char* const kVacationSchema = R"(
CREATE TABLE IF NOT EXISTS vacations (
  vacation_id INTEGER PRIMARY KEY AUTOINCREMENT,
  vacation_db TEXT NOT NULL,
  usersid INTEGER NOT NULL,
  usersname TEXT NOT NULL,
  vacation_days INTEGER NOT NULL,
  vacation_reason TEXT NOT NULL,
  vacation_from TEXT NOT NULL,
  vacation_to TEXT NOT NULL,
  user_zone TEXT NOT NULL,
  vacation_timestamp TEXT NOT NULL,
  vacation_first TEXT NOT NULL DEFAULT 'Pending',
  vacation_second TEXT NOT NULL DEFAULT 'Pending'
);
)";

// Has no WHERE, so each list appends its own condition and order.
const char kVacationRow[] =
    "SELECT vacation_id, usersname, vacation_days, vacation_reason, vacation_from, vacation_to,"
    " user_zone, usersid, vacation_timestamp, vacation_first, vacation_second FROM vacations";

// The decision columns a request may name; anything else is refused before
// it comes near the statement.
const char* decisionColumn(const QString& actionOn) {
  // Returns a literal of its own and not the received text, because a column name cannot be bound
  // as a parameter and action_vacation.php has to paste it into the statement.
  if (actionOn == QLatin1String("vacation_first")) {
    return "vacation_first";
  }
  if (actionOn == QLatin1String("vacation_second")) {
    return "vacation_second";
  }
  return nullptr;
}

// No rows still answer "success" with an empty array, so a caller can tell an empty list from a
// refusal.
QJsonObject listOf(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

// One leave to seed. The email decides who files it when it is set; otherwise the zone does,
// through colleagueIn. The last day is not kept here but worked out from startsIn and days.
struct SeedLeave {
  const char* email;  // a demo account, or empty for a colleague of `zone`
  const char* zone;
  int days;
  const char* reason;
  int startsIn;  // days from the day of seeding
  const char* first;
  const char* second;
};

// One request in each state, so that every list shows every mark.
const SeedLeave kSeedLeaves[] = {
    {"rep@kestalon.demo", "", 2, "Ordinary leave", -40, "Approved By - ليلى حسن كريم",
     "Approved By - سارة علي نوري"},
    {"rep@kestalon.demo", "", 1, "Sick Leave", -12, "Refused By - ليلى حسن كريم", "Pending"},
    {"", "البصرة", 4, "Conference leave", 9, "Pending", "Pending"},
    {"", "النجف", 3, "Emergency leave", 5, "Approved By - ليلى حسن كريم", "Pending"},
    {"", "بغداد /الكرخ", 5, "Meeting leave", 20, "Approved By - ليلى حسن كريم",
     "Refused By - سارة علي نوري"},
};

// A colleague of the demo company whose zones hold `zone`: identifier, name, zone.
std::optional<QVariantMap> colleagueIn(Database& db, const QString& zone) {
  // The lowest users_id wins when several colleagues cover the zone, so the choice stays the same
  // between runs. The zone is tested here and not in SQL because users_zone is a text that zonesOf
  // has to split first.
  for (const QVariantMap& user :
       db.query("SELECT users_id, users_name, users_zone FROM users WHERE users_company = ?"
                " AND users_rule = 0 AND users_email LIKE 'colleague%' ORDER BY users_id",
                {QStringLiteral("DemoPharma")})) {
    if (zonesOf(user["users_zone"].toString()).contains(zone)) {
      return user;
    }
  }
  return std::nullopt;
}

void seedVacations(SandboxData& data) {
  Database& db = data.db();
  // Seeds only an empty table. A restart on the same file adds nothing, and a single request of
  // any company is enough to keep the seeds out.
  if (db.query("SELECT COUNT(*) AS n FROM vacations").first()["n"].toLongLong() != 0) {
    return;
  }
  const QDate today = QDate::currentDate();
  int order = 0;
  for (const SeedLeave& leave : kSeedLeaves) {
    std::optional<QVariantMap> user;
    if (*leave.email) {
      const qint64 id = data.accountId(QString::fromUtf8(leave.email));
      const QJsonObject row = data.userRow(id);
      // A negative identifier leaves user empty, so this leave is skipped below and the others are
      // still seeded.
      if (id >= 0) {
        user = QVariantMap{{"users_id", id},
                           {"users_name", row.value("users_name").toString()},
                           {"users_zone", row.value("users_zone").toString()}};
      }
    } else {
      user = colleagueIn(db, QString::fromUtf8(leave.zone));
    }
    if (!user) {
      continue;
    }
    const QDate from = today.addDays(leave.startsIn);
    // Counts only the leaves that found a user, so skipped ones leave no gap in the filing times.
    ++order;
    // Filed before the leave starts and before today, later for each further seed, so times and
    // identifiers rise together. The first leave (startsIn -40, order 1) is filed 45 days ago at
    // 09:16; the third (startsIn 9, order 3) counts from today and is filed 3 days ago at 09:18.
    // With order 6 the day would be today itself, so more than five seeds need a larger offset.
    const QDateTime filed =
        QDateTime(today.addDays(std::min(leave.startsIn, 0) - 6 + order), QTime(9, 15 + order, 0));
    // The first day counts as a day of leave, hence days - 1: four days starting in 9 days end in
    // 12. The start is stored without leading zeros and the end with them, so the two texts do not
    // compare as dates.
    db.query(
        "INSERT INTO vacations (vacation_db, usersid, usersname, vacation_days, vacation_reason,"
        " vacation_from, vacation_to, user_zone, vacation_timestamp, vacation_first,"
        " vacation_second) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {QStringLiteral("DemoPharma"), (*user)["users_id"], (*user)["users_name"], leave.days,
         QString::fromUtf8(leave.reason), from.toString("yyyy-M-d"),
         from.addDays(leave.days - 1).toString("yyyy-MM-dd"), (*user)["users_zone"],
         filed.toString("yyyy-MM-dd HH:mm:ss"), QString::fromUtf8(leave.first),
         QString::fromUtf8(leave.second)});
  }
}

}  // namespace

// The table must exist before seedVacations counts its rows, and the accounts must be in place
// too, since the seeds look up their users. The handlers keep a reference to data, which therefore
// has to outlive the server.
void addVacationEndpoints(SandboxServer& server, SandboxData& data) {
  data.db().execute(QString::fromLatin1(kVacationSchema));
  seedVacations(data);

  // The newest requests first.
  server.addEndpoint("/API/vacation/vacationview.php", [&data](const SandboxRequest& request) {
    return listOf(data.db().query(QString::fromLatin1(kVacationRow) +
                                      " WHERE vacation_db = ? AND usersid = ?"
                                      " ORDER BY vacation_id DESC",
                                  {request.value("dbName"), request.value("userID").toLongLong()}));
  });

  server.addEndpoint("/API/vacation/vacationviewadmin.php", [&data](const SandboxRequest& request) {
    // Both the request and the stored row can name several zones; one in common is enough. With no
    // zones sent nothing intersects, and the answer is an empty list. Rows are appended in query
    // order, so the newest stay first.
    const QSet<QString> zones = zonesOf(request.value("zone"));
    QList<QVariantMap> rows;
    for (const QVariantMap& row : data.db().query(
             QString::fromLatin1(kVacationRow) + " WHERE vacation_db = ? ORDER BY vacation_id DESC",
             {request.value("dbName")})) {
      if (zonesOf(row["user_zone"].toString()).intersects(zones)) {
        rows << row;
      }
    }
    return listOf(rows);
  });

  server.addEndpoint(
      "/API/vacation/vacation_view_by_zone.php", [&data](const SandboxRequest& request) {
        return listOf(data.db().query(
            QString::fromLatin1(kVacationRow) + " WHERE vacation_db = ? ORDER BY vacation_id DESC",
            {request.value("dbName")}));
      });

  // A decision is taken once: a level that is no longer "Pending" stays as it is.
  server.addEndpoint("/API/vacation/action_vacation.php", [&data](const SandboxRequest& request) {
    const char* column = decisionColumn(request.value("actionOn"));
    const QString decision = request.value("actionDo").trimmed();
    // An unknown column or a blank decision ends here, before a statement is built.
    if (!column || decision.isEmpty()) {
      return status("fail");
    }
    // The test for 'Pending' is part of the UPDATE, so checking and deciding are one step. Both %1
    // take the column name from decisionColumn; the received values are bound.
    data.db().query(QStringLiteral("UPDATE vacations SET %1 = ? WHERE vacation_id = ? AND"
                                   " vacation_db = ? AND %1 = 'Pending'")
                        .arg(QLatin1String(column)),
                    {decision, request.value("vacationID").toLongLong(), request.value("dbName")});
    // No row changes when the identifier is unknown, belongs to another database or the level is
    // already decided; all three answer "fail".
    return status(data.db().changes() == 1 ? "success" : "fail");
  });

  server.addEndpoint("/API/vacation/vacationinsert.php", [&data](const SandboxRequest& request) {
    // The flags tell a real number from a text that does not convert, which toLongLong also turns
    // into 0.
    bool counted = false;
    const qint64 days = request.value("days").toLongLong(&counted);
    bool known = false;
    const qint64 user = request.value("usersid").toLongLong(&known);
    if (!counted || days < 1 || !known || request.value("from").isEmpty() ||
        request.value("to").isEmpty() || request.value("reason").isEmpty()) {
      return status("fail");
    }
    data.db().query(
        "INSERT INTO vacations (vacation_db, usersid, usersname, vacation_days, vacation_reason,"
        " vacation_from, vacation_to, user_zone, vacation_timestamp) VALUES (?, ?, ?, ?, ?, ?, ?,"
        " ?, ?)",
        {request.value("dbName"), user, request.value("usersname"), days, request.value("reason"),
         request.value("from"), request.value("to"), request.value("zone"),
         request.value("timeStamp")});
    return status("success");
  });

  // The leaders and supervisors of the company (role 1).
  server.addEndpoint(
      "/API/vacation/get_leader_for_vacation.php", [&data](const SandboxRequest& request) {
        // This list reads the users table by the company field, so the request has to pass this
        // check before anything is read.
        if (!isUsersDatabase(request)) {
          return status("fail");
        }
        return listOf(
            data.db().query("SELECT users_id, users_name, users_zone, users_position FROM users"
                            " WHERE users_company = ? AND users_rule = 1 AND users_approved = 1"
                            " ORDER BY users_name",
                            {request.value("company")}));
      });
}
