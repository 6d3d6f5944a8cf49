/*
 * Copies the backend's user rows into records, from JSON or from a map, with one table that ties
 * each key to its field. Both readers walk that table, so a new field needs only its member and
 * one line there.
 */
#include "user_record.h"

#include <utility>

#include "control/crud_rows.h"

namespace {

// The member of the backend's row each field holds.
constexpr std::pair<const char*, QVariant UserRecord::*> kMembers[] = {
    {"users_id", &UserRecord::id},
    {"users_name", &UserRecord::name},
    {"users_position", &UserRecord::position},
    {"users_email", &UserRecord::email},
    {"users_zone", &UserRecord::zone},
    {"users_adress", &UserRecord::adress},
    {"users_birth", &UserRecord::birth},
    {"users_hiring", &UserRecord::hiring},
    {"users_phone", &UserRecord::phone},
    {"users_creation", &UserRecord::creation},
    {"users_image", &UserRecord::image}};

}  // namespace

UserRecord userRecordFromJson(const JsonObjectView& row) {
  UserRecord record;
  for (const auto& [key, member] : kMembers) {
    // The member pointer selects the field to fill, so "users_zone" lands in record.zone.
    record.*member = row.value(key).toVariant();
  }
  return record;
}

QList<UserRecord> userRecordsFromJson(const JsonListView& rows) {
  return mapObjectRows<UserRecord>(rows, &userRecordFromJson);
}

UserRecord userRecordOf(const QVariantMap& row) {
  UserRecord record;
  for (const auto& [key, member] : kMembers) {
    // QVariantMap::value() gives an invalid QVariant for a missing key, which leaves that field
    // invalid.
    record.*member = row.value(QLatin1String(key));
  }
  return record;
}
