/*
 * Converts between a representative's row and its record, with the same three keys both ways.
 */
#include "model/class/user_model.h"

#include "model/class/json_members.h"

UserModel UserModel::fromJson(const JsonObjectView& json) {
  using namespace JsonMembers;
  // Filled by name, so the struct's member order does not matter here.
  UserModel user;
  user.reportUsersname = requiredText(json, "report_usersname", "representative");
  user.usersId = requiredInteger(json, "users_id", "representative");
  user.lastDate = requiredText(json, "last_date", "representative");
  return user;
}

QJsonObject UserModel::toJson() const {
  return QJsonObject{
      {"report_usersname", reportUsersname}, {"users_id", usersId}, {"last_date", lastDate}};
}
