/*
 * Converts an inbox item between JSON and the value type, strictly on the way in. fromJson()
 * passes each required key through requiredText() or requiredInteger(), and both end in refuse()
 * when the kind is wrong. The first bad key throws, so a caller never receives a half-filled item.
 * toJson() writes the same keys that fromJson() reads.
 */
#include "model/notification/notifications_model.h"

#include <cmath>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace {

JsonView member(const JsonObjectView& json, const char* key) {
  return json.value(QLatin1String(key));
}

// Being noreturn, it lets the callers go on after the check as if the value were good. The message
// names the key and the kind found.
[[noreturn]] void refuse(const char* key, const JsonView& value) {
  throw RequestError(
      QStringLiteral("The notification's %1 is %2").arg(QLatin1String(key), jsonKindName(value)));
}

QString requiredText(const JsonObjectView& json, const char* key) {
  const JsonView value = member(json, key);
  if (!value.isString()) {
    refuse(key, value);
  }
  return value.toString();
}

qint64 requiredInteger(const JsonObjectView& json, const char* key) {
  const JsonView value = member(json, key);
  const double number = value.toDouble();
  // JSON has one number type, so whole numbers are told by their value: 5.0 passes as 5, 5.5 is
  // refused, and so is the text "5".
  if (!value.isDouble() || std::trunc(number) != number) {
    refuse(key, value);
  }
  return static_cast<qint64>(number);
}

}  // namespace

NotificationsModel NotificationsModel::fromJson(const JsonObjectView& json) {
  NotificationsModel item;
  item.notificationId = requiredInteger(json, "notification_id");
  item.notificationTimestamp = requiredText(json, "notification_timestamp");
  item.notificationTitle = requiredText(json, "notification_title");
  item.notificationBody = requiredText(json, "notification_body");
  item.notificationTopic = requiredText(json, "notification_topic");
  item.notificationContent = requiredText(json, "notification_content");
  item.notificationType = requiredText(json, "notification_type");
  item.notificationPage = requiredText(json, "notification_page");
  const JsonView read = member(json, "isRead");
  // Unlike the other keys, this one may be missing or null, but a number or text such as 1 or
  // "true" is still refused rather than read as a flag.
  if (!read.isNull() && !read.isUndefined() && !read.isBool()) {
    refuse("isRead", read);
  }
  item.isRead = read.toBool(false);
  return item;
}

QJsonObject NotificationsModel::toJson() const {
  return QJsonObject{{"notification_id", notificationId},
                     {"notification_timestamp", notificationTimestamp},
                     {"notification_title", notificationTitle},
                     {"notification_body", notificationBody},
                     {"notification_topic", notificationTopic},
                     {"notification_content", notificationContent},
                     {"notification_type", notificationType},
                     {"notification_page", notificationPage},
                     {"isRead", isRead}};
}
