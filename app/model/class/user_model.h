#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One representative of a zone's list. A plain value type.
struct UserModel {
  QString reportUsersname;
  qint64 usersId = 0;
  QString lastDate;  // kept with the record; no screen shows it

  // Throws RequestError when a member is missing or of another type (a null
  // last_date among them).
  static UserModel fromJson(const JsonObjectView& json);
  // The three keys.
  QJsonObject toJson() const;

  bool operator==(const UserModel&) const = default;
};
