/*
 * Turns a backend user row into plain texts and copies them into the preferences. fromJson does
 * the reading and writeUserKeys the storing, so a caller can look at the row, its id above all,
 * before anything is written.
 */
#include "control/auth/user_preferences.h"

#include <QJsonValue>

#include "control/text_of.h"
#include "services/preferences.h"

namespace {

QString textOrEmpty(const JsonObjectView& row, const char* key) {
  const JsonView value = row.value(QLatin1String(key));
  return value.isUndefined() || value.isNull() ? QString() : textOf(value);
}

}  // namespace

UserRow UserRow::fromJson(const JsonObjectView& row) {
  UserRow user;
  // An absent or null id is no id: never the text "null".
  user.id = textOrEmpty(row, "users_id");
  user.name = textOrEmpty(row, "users_name");
  user.position = textOrEmpty(row, "users_position");
  user.zone = textOrEmpty(row, "users_zone");
  user.email = textOrEmpty(row, "users_email");
  // Read without textOrEmpty, so an absent or null role gets the text that textOf makes of it.
  user.rule = textOf(row.value(QStringLiteral("users_rule")));
  user.company = textOrEmpty(row, "users_company");
  return user;
}

void writeUserKeys(Preferences& prefs, const UserRow& user, const QString& timeEnter) {
  // Keys are written even when their text is empty, so a row without a zone replaces the zone kept
  // from an earlier one.
  prefs.setString(QStringLiteral("username"), user.name);
  prefs.setString(QStringLiteral("position"), user.position);
  prefs.setString(QStringLiteral("zone"), user.zone);
  prefs.setString(QStringLiteral("email"), user.email);
  prefs.setString(QStringLiteral("rule"), user.rule);
  prefs.setString(QStringLiteral("company"), user.company);
  prefs.setString(QStringLiteral("timeEnter"), timeEnter);
}
