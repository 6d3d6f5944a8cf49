/*
 * Converts a leave request between a JSON row and VacationModel. Both directions use the same
 * eleven keys, so a renamed key has to change in fromJson and in toJson.
 */
#include "model/vacation/vacation_model.h"

#include "model/class/json_members.h"

namespace {

const char kVacationRecord[] = "vacation";

}  // namespace

// Each member is read with a helper that insists on its presence and type. The first one that
// throws ends the read, so a caller gets a complete model or none.
VacationModel VacationModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::requiredInteger;
  using JsonMembers::requiredText;
  VacationModel model;
  model.vacationId = requiredInteger(json, "vacation_id", kVacationRecord);
  model.usersname = requiredText(json, "usersname", kVacationRecord);
  model.vacationDays = requiredInteger(json, "vacation_days", kVacationRecord);
  model.vacationReason = requiredText(json, "vacation_reason", kVacationRecord);
  model.vacationFrom = requiredText(json, "vacation_from", kVacationRecord);
  model.vacationTo = requiredText(json, "vacation_to", kVacationRecord);
  model.userZone = requiredText(json, "user_zone", kVacationRecord);
  model.usersid = requiredInteger(json, "usersid", kVacationRecord);
  model.vacationTimestamp = requiredText(json, "vacation_timestamp", kVacationRecord);
  model.vacationFirst = requiredText(json, "vacation_first", kVacationRecord);
  model.vacationSecond = requiredText(json, "vacation_second", kVacationRecord);
  return model;
}

// A list of pairs keeps the order written here, which a QJsonObject would not, as it sorts its
// keys. The integers go out as JSON numbers, the rest as strings.
QList<QPair<QString, QJsonValue>> VacationModel::toJson() const {
  return {{QStringLiteral("vacation_id"), vacationId},
          {QStringLiteral("usersname"), usersname},
          {QStringLiteral("vacation_days"), vacationDays},
          {QStringLiteral("vacation_reason"), vacationReason},
          {QStringLiteral("vacation_from"), vacationFrom},
          {QStringLiteral("vacation_to"), vacationTo},
          {QStringLiteral("user_zone"), userZone},
          {QStringLiteral("usersid"), usersid},
          {QStringLiteral("vacation_timestamp"), vacationTimestamp},
          {QStringLiteral("vacation_first"), vacationFirst},
          {QStringLiteral("vacation_second"), vacationSecond}};
}
