#pragma once

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include "control/json_view.h"

// A user row of the backend read into the members a block of details shows and the profile's
// actions send, each as received (a text, a number, null; invalid when missing). No other member
// is read, so the ones that hold a secret (users_password, users_otp, users_token) are never
// held. A plain value: made on any thread, read on one at a time.
struct UserRecord {
  QVariant id;
  QVariant name;
  QVariant position;
  QVariant email;
  QVariant zone;
  QVariant adress;
  QVariant birth;
  QVariant hiring;
  QVariant phone;
  QVariant creation;
  QVariant image;

  bool operator==(const UserRecord& other) const = default;
};

UserRecord userRecordFromJson(const JsonObjectView& row);
// Each object of `rows` through userRecordFromJson, a long list on several threads; other values
// are skipped.
QList<UserRecord> userRecordsFromJson(const JsonListView& rows);
// The same members of a row kept as a map (a colleague's, given as route arguments).
UserRecord userRecordOf(const QVariantMap& row);
