/*
 * Converts an activity between its JSON row and the struct, using the same ten keys in both
 * directions, so a key changed in one must change in the other.
 */
#include "model/class/activity_model.h"

#include "model/class/json_members.h"

namespace {

constexpr const char* kActivityRecord = "activity";

}  // namespace

ActivityModel ActivityModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::requiredInteger;
  using JsonMembers::requiredText;
  // The values fill the struct by position, so this order must match the member order in the
  // header; two swapped texts would still compile and end up in each other's member. The reads run
  // from top to bottom, so the first bad member decides which error is thrown.
  return {requiredInteger(json, "activity_id", kActivityRecord),
          requiredText(json, "activity_date", kActivityRecord),
          requiredText(json, "activity_type", kActivityRecord),
          requiredText(json, "activity_name", kActivityRecord),
          requiredText(json, "activity_governorate", kActivityRecord),
          requiredText(json, "activity_lcation", kActivityRecord),
          requiredText(json, "activity_by", kActivityRecord),
          requiredInteger(json, "activity_by_id", kActivityRecord),
          requiredInteger(json, "rtdHelper", kActivityRecord),
          requiredInteger(json, "eventHelper", kActivityRecord)};
}

// The keys, "activity_lcation" included, must stay spelled as fromJson reads them. Their order
// here does not matter, as QJsonObject keeps its keys sorted.
QJsonObject ActivityModel::toJson() const {
  return {{"activity_id", activityId},
          {"activity_date", activityDate},
          {"activity_type", activityType},
          {"activity_name", activityName},
          {"activity_governorate", activityGovernorate},
          {"activity_lcation", activityLcation},
          {"activity_by", activityBy},
          {"activity_by_id", activityById},
          {"rtdHelper", rtdHelper},
          {"eventHelper", eventHelper}};
}
