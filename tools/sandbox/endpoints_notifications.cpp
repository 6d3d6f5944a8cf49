// /API/notification/: the notifications sent through the backend, kept per
// company database for the inboxes.
#include <QJsonArray>
#include <QSet>

#include "endpoints.h"
#include "sandbox_data.h"
#include "sandbox_server.h"
#include "topic_cleaning.h"

// Stores each sent notification as a row under its company database and answers inbox requests
// from those rows. Topics pass through cleanedTopic on the way in, but the fetch compares the
// requested topics as they arrive, so they must already have the cleaned form. Both handlers hold
// data by reference, so it must outlive the server's use of them.
void addNotificationEndpoints(SandboxServer& server, SandboxData& data) {
  server.addEndpoint("/API/notification/send_notfication.php", [&data](
                                                                   const SandboxRequest& request) {
    data.db().query(
        "INSERT INTO notifications (notification_db, notification_timestamp, notification_title,"
        " notification_body, notification_topic, notification_content, notification_type,"
        " notification_page) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {request.value("dbName"), request.value("timestamp"), request.value("title"),
         request.value("body"), cleanedTopic(request.value("dbName"), request.value("topic")),
         request.value("content"), request.value("type"), request.value("page")});
    return QJsonObject{{"status", "success"}};
  });

  server.addEndpoint(
      "/API/notification/fetch_notifications.php", [&data](const SandboxRequest& request) {
        const QStringList topics = request.value("topic").split(',');
        // The parts are not trimmed: "a,b" asks for "a" and "b", but "a, b" asks for " b" with its
        // space.
        const QSet<QString> wanted(topics.begin(), topics.end());
        // The time bound is inclusive, so a notification stamped exactly with the sent time is
        // returned; equal timestamps put the higher id first.
        const auto rows = data.db().query(
            "SELECT notification_id, notification_timestamp, notification_title, notification_body,"
            " notification_topic, notification_content, notification_type, notification_page"
            " FROM notifications WHERE notification_db = ? AND notification_timestamp >= ?"
            " ORDER BY notification_timestamp DESC, notification_id DESC",
            {request.value("dbName"), request.value("time")});
        QJsonArray list;
        for (const QVariantMap& row : rows) {
          if (wanted.contains(row["notification_topic"].toString())) {
            list.append(toJson(row));
          }
        }
        return QJsonObject{{"status", "success"}, {"data", list}};
      });
}
