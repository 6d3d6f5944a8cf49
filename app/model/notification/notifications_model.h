#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One item of the notification inbox, as the backend sends it and as the box
// "notifications" keeps it (a map of the JSON keys). A plain value type.
struct NotificationsModel {
  qint64 notificationId = 0;
  QString notificationTimestamp;  // "yyyy-MM-dd HH:mm:ss", local time
  QString notificationTitle;
  QString notificationBody;
  QString notificationTopic;
  QString notificationContent;
  QString notificationType;
  QString notificationPage;
  bool isRead = false;

  // Throws RequestError when a required key is missing or of another type; an
  // absent or null isRead reads as false.
  static NotificationsModel fromJson(const JsonObjectView& json);
  // All nine keys, in this order.
  QJsonObject toJson() const;
};
