#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "control/json_view.h"

// One needs request, stored by the backend as the notification that carried
// it. Every member may be null in the row. A plain value type.
struct NeedsModel {
  std::optional<qint64> notificationId;
  std::optional<QDateTime> notificationTimestamp;
  QString notificationTitle;    // "New Request"
  QString notificationBody;     // "Help request By <requester>"
  QString notificationTopic;    // "user<addressee's id>"
  QString notificationContent;  // the issue
  QString notificationType;     // "need"
  QString notificationPage;     // the kind of help, ", " and the colleague asked

  // A missing or null member is absent (an empty text). Throws RequestError
  // for a member of another type or a time stamp that is no date text.
  static NeedsModel fromJson(const JsonObjectView& json);
  // The eight keys in the row's order, the time stamp as ISO-8601 text.
  QList<QPair<QString, QJsonValue>> toJson() const;

  // The addressee's identifier in the topic: what lies between its first
  // "user" and any later one, without surrounding blanks; nothing when the
  // topic has no "user" or no identifier after it.
  std::optional<QString> addresseeId() const;
  // The day of the time stamp as "d/M/yyyy", empty without one.
  QString dayText() const;
};
