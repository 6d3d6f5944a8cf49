// /API/announcement/: an author's own announcements, and their insertion,
// change and deletion, over the announcements table of the home endpoints.
// Deadlines are kept as "yyyy-MM-dd" whichever way the form wrote them.
#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include "endpoint_answers.h"
#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"

namespace {

// A deadline of the form ("yyyy-M-d") or of the seeds ("yyyy-MM-dd") in the
// stored form; empty when it is no date.
QString storedDeadline(const QString& text) {
  // The strict form is tried first, then the one without leading zeros: "2024-3-5" fails here,
  // parses below and is stored as "2024-03-05". "2024-13-01" fails both and gives an empty text,
  // which the callers refuse.
  QDate date = QDate::fromString(text.trimmed(), "yyyy-MM-dd");
  if (!date.isValid()) {
    date = QDate::fromString(text.trimmed(), "yyyy-M-d");
  }
  return date.isValid() ? date.toString("yyyy-MM-dd") : QString();
}

// The author's identifier: the first entry of `ann_for`.
QString authorOf(const QString& annFor) {
  // "4, Medical Rep." gives "4". A text without a comma is returned whole, and an empty one stays
  // empty.
  return annFor.section(',', 0, 0).trimmed();
}

// Also the key by which the seeding finds its row: with another wording, a database that holds the
// old notice would get a second one.
const char kPastNotice[] = "Send the leave plans of the first quarter to H.R.";

// An announcement of H.R. whose deadline has passed, once.
void seedPastNotice(Database& db) {
  // Looks for the text alone, so later starts add nothing, even if the notice's other members have
  // been changed. Its dates are thus counted from the first start, not from today.
  if (!db.query("SELECT ann_id FROM announcements WHERE ann_description = ?",
                {QString::fromUtf8(kPastNotice)})
           .isEmpty()) {
    return;
  }
  db.query(
      "INSERT INTO announcements (ann_db, ann_title, ann_description, ann_deadline, ann_select,"
      " ann_for, ann_by, ann_timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {QStringLiteral("DemoPharma"), QStringLiteral("Attention"), QString::fromUtf8(kPastNotice),
       QDate::currentDate().addDays(-2).toString("yyyy-MM-dd"), QStringLiteral("To Position"),
       QStringLiteral("4, Medical Rep."), QStringLiteral("سارة علي نوري"),
       QDateTime::currentDateTime().addDays(-20).toString("yyyy-MM-dd HH:mm:ss")});
}

// A text of blanks counts as missing, since each value is trimmed before the test.
bool filled(const SandboxRequest& request, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (request.value(QLatin1String(name)).trimmed().isEmpty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

void addAnnouncementEndpoints(SandboxServer& server, SandboxData& data) {
  // Needs the announcements table to exist already, as no table is made here.
  seedPastNotice(data.db());

  server.addEndpoint("/API/announcement/get_ann_byid.php", [&data](const SandboxRequest& request) {
    const QString author = request.value("userID").trimmed();
    QJsonArray list;
    // SQL narrows the rows to the company and puts the newest first. The author is only the first
    // entry of the `ann_for` text, so he is matched in the loop.
    for (const QVariantMap& row : data.db().query(
             "SELECT ann_id, ann_title, ann_description, ann_deadline, ann_select, ann_for, ann_by,"
             " ann_timestamp FROM announcements WHERE ann_db = ?"
             " ORDER BY ann_timestamp DESC, ann_id DESC",
             {request.value("dbName")})) {
      // Without the first test, a request with no userID would match the announcements whose
      // `ann_for` is empty, since both sides would be empty texts.
      if (!author.isEmpty() && authorOf(row["ann_for"].toString()) == author) {
        list.append(toJson(row));
      }
    }
    return QJsonObject{{"status", "success"}, {"data", list}};
  });

  server.addEndpoint("/API/announcement/insert_ann.php", [&data](const SandboxRequest& request) {
    const QString deadline = storedDeadline(request.value("deadline"));
    // The deadline isn't among the names given to `filled`, because an empty result of
    // storedDeadline covers both a missing and a malformed one.
    if (deadline.isEmpty() ||
        !filled(request, {"timestamp", "title", "description", "select", "for", "by", "byID"})) {
      return status("fail");
    }
    data.db().query(
        "INSERT INTO announcements (ann_db, ann_title, ann_description, ann_deadline, ann_select,"
        " ann_for, ann_by, ann_timestamp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("title"), request.value("description"), deadline,
         request.value("select"), request.value("for"), request.value("by"),
         request.value("timestamp")});
    return status("success");
  });

  server.addEndpoint("/API/announcement/update_ann.php", [&data](const SandboxRequest& request) {
    const QString deadline = storedDeadline(request.value("deadline"));
    if (deadline.isEmpty() ||
        !filled(request, {"annID", "title", "description", "select", "for"})) {
      return status("fail");
    }
    // The company is part of the condition, so an id from another company's announcements matches
    // no row. The writer and the timestamp are left as they are, and with them the place in the
    // author's list, which is sorted by timestamp.
    data.db().query(
        "UPDATE announcements SET ann_title = ?, ann_description = ?, ann_select = ?,"
        " ann_for = ?, ann_deadline = ? WHERE ann_id = ? AND ann_db = ?",
        {request.value("title"), request.value("description"), request.value("select"),
         request.value("for"), deadline, request.value("annID").toLongLong(),
         request.value("dbName")});
    // Must directly follow the UPDATE, as the count is that of the connection's last change.
    // SQLite counts matched rows, so saving the same texts again is still "success".
    return status(data.db().changes() == 1 ? "success" : "fail");
  });

  server.addEndpoint("/API/announcement/delete_ann.php", [&data](const SandboxRequest& request) {
    data.db().query("DELETE FROM announcements WHERE ann_id = ? AND ann_db = ?",
                    {request.value("annID").toLongLong(), request.value("dbName")});
    // Deleting the same announcement a second time finds no row and gives "fail".
    return status(data.db().changes() == 1 ? "success" : "fail");
  });
}
