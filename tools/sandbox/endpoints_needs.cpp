// /API/needs/: the needs requests, which travel as notifications of the type
// "need"; a request marked done leaves both lists. Seeds one request of the
// demo representative to the demo leader.
#include <QDateTime>
#include <QJsonArray>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// Being done is recorded here and not in the notifications table, whose rows stay unchanged. The
// primary key allows one mark per request, and IF NOT EXISTS keeps earlier marks when the table is
// already there.
const char* const kNeedsSchema = R"(
CREATE TABLE IF NOT EXISTS needs_done (
  notification_id INTEGER PRIMARY KEY,
  done_at TEXT NOT NULL
);
)";

// Ends inside the WHERE clause so that callers can append a further " AND ..." and their ordering.
// Its one placeholder is the company, so dbName must be the first bound value and the caller's own
// value the second.
const char kOpenNeeds[] =
    "SELECT notification_id, notification_timestamp, notification_title, notification_body,"
    " notification_topic, notification_content, notification_type, notification_page"
    " FROM notifications WHERE notification_db = ? AND notification_type = 'need'"
    " AND notification_id NOT IN (SELECT notification_id FROM needs_done)";

// An empty result still gives "success", with an empty array under "data".
QJsonObject needsList(const QList<QVariantMap>& rows) {
  QJsonArray list;
  for (const QVariantMap& row : rows) {
    list.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", list}};
}

void seedNeeds(SandboxData& data) {
  Database& db = data.db();
  const qint64 rep = data.accountId(QStringLiteral("rep@kestalon.demo"));
  const qint64 leader = data.accountId(QStringLiteral("leader@kestalon.demo"));
  // Does nothing when either demo account is absent, which a negative id signals. The count covers
  // requests already marked done, since their notifications remain, so finishing the demo request
  // does not bring a new one at the next start.
  if (rep < 0 || leader < 0 ||
      db.query("SELECT COUNT(*) AS n FROM notifications WHERE notification_type = 'need'")
              .first()["n"]
              .toLongLong() != 0) {
    return;
  }
  const QString repName = data.userRow(rep).value("users_name").toString();
  const QString leaderName = data.userRow(leader).value("users_name").toString();
  // The lists find requests by exact text, so this row must follow their forms: the body is "Help
  // request By " plus the user's name, and the topic is "user" plus the id, such as "user7" for
  // leader 7. The timestamp puts the year first with fixed widths, so sorting it as text sorts by
  // time.
  db.query(
      "INSERT INTO notifications (notification_db, notification_timestamp, notification_title,"
      " notification_body, notification_topic, notification_content, notification_type,"
      " notification_page) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {QStringLiteral("DemoPharma"),
       QDateTime::currentDateTime().addDays(-2).toString("yyyy-MM-dd HH:mm:ss"),
       QStringLiteral("New Request"), QStringLiteral("Help request By ") + repName,
       QStringLiteral("user%1").arg(leader),
       QStringLiteral("Issue descripition on Dr. Ali Hassan from البصرة zone:\nThe clinic asks "
                      "for a joint visit to discuss the new samples."),
       QStringLiteral("need"), QStringLiteral("Team leader, ") + leaderName});
}

}  // namespace

// The table must be created first, because kOpenNeeds reads needs_done in each query. The demo
// accounts and the notifications table have to be in place before this call for the seed to work.
void addNeedsEndpoints(SandboxServer& server, SandboxData& data) {
  data.db().execute(QString::fromLatin1(kNeedsSchema));
  seedNeeds(data);

  // The requests a representative made, by the name in their body.
  server.addEndpoint("/API/needs/new_needs_for_user.php", [&data](const SandboxRequest& request) {
    // The whole body is compared, so userName must equal the name in the request's body exactly; a
    // user renamed later would not find older requests.
    return needsList(data.db().query(
        QString::fromLatin1(kOpenNeeds) +
            " AND notification_body = ? ORDER BY notification_timestamp DESC, notification_id DESC",
        {request.value("dbName"), QStringLiteral("Help request By ") + request.value("userName")}));
  });

  // The requests addressed to a user, by their topic "user<id>".
  server.addEndpoint("/API/needs/new_needs.php", [&data](const SandboxRequest& request) {
    // Here userID is compared with the whole topic, so it has to carry the full text such as
    // "user7", not the bare number.
    return needsList(
        data.db().query(QString::fromLatin1(kOpenNeeds) +
                            " AND notification_topic = ? ORDER BY notification_timestamp DESC,"
                            " notification_id DESC",
                        {request.value("dbName"), request.value("userID")}));
  });

  server.addEndpoint("/API/needs/needsupdate.php", [&data](const SandboxRequest& request) {
    const qint64 id = request.value("notificationID").toLongLong();
    // One lookup checks that the notification belongs to the company, is a need and is still open.
    // Marking a request a second time therefore answers "fail" and never reaches the insert, where
    // the primary key would collide.
    const auto open = data.db().query(QString::fromLatin1(kOpenNeeds) + " AND notification_id = ?",
                                      {request.value("dbName"), id});
    if (open.isEmpty()) {
      return status("fail");
    }
    data.db().query("INSERT INTO needs_done (notification_id, done_at) VALUES (?, ?)",
                    {id, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss")});
    return status("success");
  });
}
