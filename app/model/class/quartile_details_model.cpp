/*
 * Converts assessment rows into typed records and back. Each value passes a checked reader of
 * JsonMembers, and the first one that throws ends the conversion, so no partly filled record gets
 * out. Both directions spell out the keys, which must stay equal for a written record to be
 * readable again.
 */
#include "model/class/quartile_details_model.h"

#include "model/class/json_members.h"

namespace {

constexpr const char* kAssessmentRecord = "assessment";

}  // namespace

QuartileDetailsModel QuartileDetailsModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::requiredInteger;
  using JsonMembers::requiredText;
  // The values fill the struct by position, so this list must follow the order in which the header
  // declares the members. The scores share one type: swapping two lines would still compile and
  // put, say, assessment_a2 into assessmentA1. The total is taken from the row, not added up here.
  return {requiredInteger(json, "assessment_id", kAssessmentRecord),
          requiredText(json, "assessment_name", kAssessmentRecord),
          requiredText(json, "assessment_zone", kAssessmentRecord),
          requiredInteger(json, "assessment_userID", kAssessmentRecord),
          requiredText(json, "assessment_quartile", kAssessmentRecord),
          requiredInteger(json, "assessment_a1", kAssessmentRecord),
          requiredInteger(json, "assessment_a2", kAssessmentRecord),
          requiredInteger(json, "assessment_a3", kAssessmentRecord),
          requiredInteger(json, "assessment_a4", kAssessmentRecord),
          requiredInteger(json, "assessment_a5", kAssessmentRecord),
          requiredInteger(json, "assessment_a6", kAssessmentRecord),
          requiredInteger(json, "assessment_total", kAssessmentRecord),
          requiredText(json, "assessment_by", kAssessmentRecord),
          requiredText(json, "assessment_updated_by", kAssessmentRecord)};
}

QJsonObject QuartileDetailsModel::toJson() const {
  // QJsonObject orders its keys itself, so the order here is free, unlike in fromJson.
  return {{"assessment_id", assessmentId},
          {"assessment_name", assessmentName},
          {"assessment_zone", assessmentZone},
          {"assessment_userID", assessmentUserID},
          {"assessment_quartile", assessmentQuartile},
          {"assessment_a1", assessmentA1},
          {"assessment_a2", assessmentA2},
          {"assessment_a3", assessmentA3},
          {"assessment_a4", assessmentA4},
          {"assessment_a5", assessmentA5},
          {"assessment_a6", assessmentA6},
          {"assessment_total", assessmentTotal},
          {"assessment_by", assessmentBy},
          {"assessment_updated_by", assessmentUpdatedBy}};
}
