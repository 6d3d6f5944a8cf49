// /API/feedback/: the company's feedback with likes by user name and a PDF
// attachment each at most, kept in "feedback" of the upload folder. Seeded
// with feedback of the demo leader and representative, one with a PDF.
#include <QJsonArray>
#include <QStringList>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "painted_files.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// feedback_like_by holds user names separated by commas and feedback_like their number, so the two
// have to change together. Both have defaults that mean "no likes yet". IF NOT EXISTS lets this
// run at every start without touching kept rows.
const char* const kFeedbackTable = R"(
CREATE TABLE IF NOT EXISTS feedback (
  feedback_id INTEGER PRIMARY KEY AUTOINCREMENT,
  feedback_db TEXT NOT NULL,
  feedback_timestamp TEXT,
  feedback_categories TEXT NOT NULL,
  feedback_message TEXT NOT NULL,
  feedback_attachment TEXT NOT NULL DEFAULT '',
  feedback_by TEXT NOT NULL,
  feedback_by_id INTEGER NOT NULL,
  feedback_like INTEGER NOT NULL DEFAULT 0,
  feedback_like_by TEXT NOT NULL DEFAULT ''
);
)";

// Storing and removing an attachment must name the same area, or the file of a deleted record
// would stay behind.
const QString kFeedbackArea = QStringLiteral("feedback");

// Answers the matching feedback, newest first by id. `where` is put into the SQL as it is, so
// callers pass fixed text with marks and hand the values of the request over in `parameters`.
QJsonObject feedbackRows(Database& db, const QString& where, const QVariantList& parameters) {
  QJsonArray rows;
  // The row is taken by value because a column is removed from it before it is converted.
  for (QVariantMap row : db.query(
           "SELECT * FROM feedback WHERE " + where + " ORDER BY feedback_id DESC", parameters)) {
    row.remove("feedback_db");
    rows.append(toJson(row));
  }
  return QJsonObject{{"status", "success"}, {"data", rows}};
}

// A negative id means that no account has this address; the name is then empty and no user row is
// read.
QString userNameOf(SandboxData& data, const QString& email) {
  const qint64 id = data.accountId(email);
  return id < 0 ? QString() : data.userRow(id).value("users_name").toString();
}

// Creates the table and fills it only while it is empty, so a restart adds nothing twice. If all
// feedback has been deleted, the next start seeds it again.
void seedFeedback(SandboxData& data) {
  Database& db = data.db();
  db.execute(kFeedbackTable);
  if (!db.query("SELECT feedback_id FROM feedback LIMIT 1").isEmpty()) {
    return;
  }
  // Ids and names are looked up in the account data instead of being written here, so the demo
  // accounts have to exist before this runs.
  const qint64 leader = data.accountId("leader@kestalon.demo");
  const qint64 manager = data.accountId("manager@kestalon.demo");
  const QString leaderName = userNameOf(data, "leader@kestalon.demo");
  const QString managerName = userNameOf(data, "manager@kestalon.demo");
  // The row keeps the name that storeUpload returns, so the file has to be stored before the
  // insert.
  const QString pdf = storeUpload(
      data.uploadDir(), kFeedbackArea, "Attachment_4242.pdf",
      paintedPdf("Shelf check", {"Pharmacy Al-Noor, Basra", "The new pack sits behind the old one.",
                                 "Two photos of the shelf were taken on Monday."}));
  const QString insert =
      "INSERT INTO feedback (feedback_db, feedback_timestamp, feedback_categories,"
      " feedback_message, feedback_attachment, feedback_by, feedback_by_id, feedback_like,"
      " feedback_like_by) VALUES ('DemoPharma', ?, ?, ?, ?, ?, ?, ?, ?)";
  // Starts with one like and one name in the list, so the count and the names agree from the
  // beginning.
  db.query(insert, {"2026-11-02 09:15:00", "Out of Stock (market opportunity)",
                    "The new pack is missing at two pharmacies of the Basra centre.", pdf,
                    leaderName, leader, 1, managerName});
  // No attachment and no likes: the count 0 goes with an empty list of names.
  db.query(insert, {"2026-11-20 13:40:12", "Drug Store Price Issue",
                    "Pharmacists ask about the price of the 30 tablet pack.", "", managerName,
                    manager, 0, ""});
}

}  // namespace

// Seeds first, so the table exists before a handler can query it. The handlers hold `data` by
// reference and run later, so it has to outlive the server's use of them.
void addFeedbackEndpoints(SandboxServer& server, SandboxData& data) {
  seedFeedback(data);

  server.addEndpoint("/API/feedback/feedback_view.php", [&data](const SandboxRequest& request) {
    return feedbackRows(data.db(), "feedback_db = ?", {request.value("dbName")});
  });
  server.addEndpoint("/API/feedback/feedback_view_user.php",
                     [&data](const SandboxRequest& request) {
                       // The company is checked along with the author. The request's id is a text;
                       // the INTEGER column makes SQLite compare "7" as the number 7.
                       return feedbackRows(data.db(), "feedback_db = ? AND feedback_by_id = ?",
                                           {request.value("dbName"), request.value("userID")});
                     });

  // Reads the list of names, adds or removes one, and writes the list back together with its new
  // length.
  server.addEndpoint("/API/feedback/toggle_like.php", [&data](const SandboxRequest& request) {
    const QList<QVariantMap> rows = data.db().query(
        "SELECT feedback_like, feedback_like_by FROM feedback WHERE feedback_id = ?",
        {request.value("feedbackID")});
    const QString name = request.value("feedbackLikeBy");
    const QString like = request.value("like");
    // An empty name must not get into the list: it would count as a like now and vanish at the
    // next split, which skips empty parts.
    if (rows.isEmpty() || name.isEmpty() || (like != "1" && like != "-1")) {
      return status("fail");
    }
    // Without SkipEmptyParts the empty default would split into one empty name, and the first like
    // would be counted as two.
    QStringList names = rows[0]["feedback_like_by"].toString().split(',', Qt::SkipEmptyParts);
    if (like == "1") {
      names << name;
    } else if (!names.removeOne(name)) {
      // removeOne finds nothing when this user has no like here; the request then fails before
      // anything is written.
      return status("fail");
    }
    // The count is taken from the list, not raised or lowered by one. "A,B" without "A" stores 1
    // and "B", so the two columns can't drift apart.
    data.db().query(
        "UPDATE feedback SET feedback_like = ?, feedback_like_by = ? WHERE feedback_id = ?",
        {names.size(), names.join(','), request.value("feedbackID")});
    return status("success");
  });

  server.addEndpoint("/API/feedback/delete_feedback.php", [&data](const SandboxRequest& request) {
    // Finds the record only within the request's company, and fetches the attachment's name while
    // the row still exists.
    const QList<QVariantMap> rows = data.db().query(
        "SELECT feedback_attachment FROM feedback WHERE feedback_id = ? AND feedback_db = ?",
        {request.value("feedbackID"), request.value("dbName")});
    if (rows.isEmpty()) {
      return status("fail");
    }
    // The id alone is enough here, as the query above has already tied it to the company.
    data.db().query("DELETE FROM feedback WHERE feedback_id = ?", {request.value("feedbackID")});
    // Only the record's own attachment goes, whatever the request names.
    removeUpload(data.uploadDir(), kFeedbackArea, rows[0]["feedback_attachment"].toString());
    return status("success");
  });

  server.addEndpoint("/API/feedback/feedback_insert.php", [&data](const SandboxRequest& request) {
    // Category, message and author are required; the file is optional, and the other fields are
    // stored as they come.
    if (request.value("categories").isEmpty() || request.value("message").isEmpty() ||
        request.value("userID").isEmpty()) {
      return status("fail");
    }
    QString attachment;
    if (const SandboxFile* file = request.file("file")) {
      attachment = storeUpload(data.uploadDir(), kFeedbackArea, file->fileName, file->data);
    }
    // The two like columns are left out, so the table's defaults apply and new feedback starts
    // with 0 likes and no names.
    data.db().query(
        "INSERT INTO feedback (feedback_db, feedback_timestamp, feedback_categories,"
        " feedback_message, feedback_attachment, feedback_by, feedback_by_id)"
        " VALUES (?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("timestamp"), request.value("categories"),
         request.value("message"), attachment, request.value("userName"), request.value("userID")});
    return status("success");
  });

  server.addEndpoint("/API/feedback/update_feedback.php", [&data](const SandboxRequest& request) {
    // The old attachment's name is read up front because it is needed to remove the file once a
    // new one has been stored.
    const QList<QVariantMap> rows = data.db().query(
        "SELECT feedback_attachment FROM feedback WHERE feedback_id = ? AND feedback_db = ?",
        {request.value("feedbackID"), request.value("dbName")});
    if (rows.isEmpty() || request.value("categories").isEmpty() ||
        request.value("message").isEmpty()) {
      return status("fail");
    }
    // Changes the texts only. Author, timestamp and likes stay, and so does the attachment unless
    // the request brings a file.
    data.db().query(
        "UPDATE feedback SET feedback_categories = ?, feedback_message = ? WHERE feedback_id = ?",
        {request.value("categories"), request.value("message"), request.value("feedbackID")});
    if (const SandboxFile* file = request.file("file")) {
      // The new file is stored before the old one is removed, and the row is pointed to the new
      // name last.
      const QString stored =
          storeUpload(data.uploadDir(), kFeedbackArea, file->fileName, file->data);
      removeUpload(data.uploadDir(), kFeedbackArea, rows[0]["feedback_attachment"].toString());
      data.db().query("UPDATE feedback SET feedback_attachment = ? WHERE feedback_id = ?",
                      {stored, request.value("feedbackID")});
    }
    return status("success");
  });
}
