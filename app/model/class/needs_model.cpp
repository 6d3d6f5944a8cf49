/*
 * Reads needs requests, writes them back, and derives the addressee and the displayed day from
 * them. The identifier and the time stamp can be absent; the text members fall back to the empty
 * text instead, so their readers need no check. A member of the wrong type or an unreadable date
 * throws.
 */
#include "model/class/needs_model.h"

#include "control/crud_error.h"
#include "model/class/json_members.h"
#include "model/function/date_text.h"

namespace {

const char kNeedsRecord[] = "needs request";

// Missing, null and empty all become "", so they cannot be told apart later.
QString needsText(const JsonObjectView& json, const char* key) {
  return JsonMembers::optionalText(json, key, kNeedsRecord).value_or(QString());
}

}  // namespace

NeedsModel NeedsModel::fromJson(const JsonObjectView& json) {
  NeedsModel model;
  model.notificationId = JsonMembers::optionalInteger(json, "notification_id", kNeedsRecord);
  if (const auto stamp = JsonMembers::optionalText(json, "notification_timestamp", kNeedsRecord)) {
    // Only a present text gets here, so an empty result means an unreadable date and never a
    // missing one.
    model.notificationTimestamp = parseDateText(*stamp);
    if (!model.notificationTimestamp) {
      throw RequestError(QStringLiteral("The needs request's notification_timestamp is no date"));
    }
  }
  model.notificationTitle = needsText(json, "notification_title");
  model.notificationBody = needsText(json, "notification_body");
  model.notificationTopic = needsText(json, "notification_topic");
  model.notificationContent = needsText(json, "notification_content");
  model.notificationType = needsText(json, "notification_type");
  model.notificationPage = needsText(json, "notification_page");
  return model;
}

// A list of pairs keeps the keys in the order written here, which a QJsonObject would sort.
QList<QPair<QString, QJsonValue>> NeedsModel::toJson() const {
  return {{QStringLiteral("notification_id"), JsonMembers::orNull(notificationId)},
          {QStringLiteral("notification_timestamp"),
           notificationTimestamp ? QJsonValue(notificationTimestamp->toString(Qt::ISODateWithMs))
                                 : QJsonValue(QJsonValue::Null)},
          {QStringLiteral("notification_title"), notificationTitle},
          {QStringLiteral("notification_body"), notificationBody},
          {QStringLiteral("notification_topic"), notificationTopic},
          {QStringLiteral("notification_content"), notificationContent},
          {QStringLiteral("notification_type"), notificationType},
          {QStringLiteral("notification_page"), notificationPage}};
}

// Takes what stands between the first "user" and the next one, matching letter case: "user12" and
// "user12user15" both give "12".
std::optional<QString> NeedsModel::addresseeId() const {
  const QLatin1String user("user");
  const qsizetype first = notificationTopic.indexOf(user);
  if (first < 0) {
    return std::nullopt;
  }
  const qsizetype start = first + user.size();
  const qsizetype next = notificationTopic.indexOf(user, start);
  // A length of -1 makes mid() take everything to the end, for a topic with a single "user".
  const QString id = notificationTopic.mid(start, next < 0 ? -1 : next - start).trimmed();
  if (id.isEmpty()) {
    return std::nullopt;
  }
  return id;
}

QString NeedsModel::dayText() const {
  if (!notificationTimestamp) {
    return {};
  }
  const QDate day = notificationTimestamp->date();
  // Day and month are not padded: 5 January 2024 gives "5/1/2024".
  return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}
