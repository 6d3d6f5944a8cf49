/*
 * Reads field reports strictly and writes them back under the same keys. The first member that is
 * missing, null or of another type throws, so a record that fromJson returns is always completely
 * filled.
 */
#include "model/class/field_model.h"

#include "model/class/json_members.h"

namespace {

constexpr const char* kFieldRecord = "field report";

}  // namespace

FieldModel FieldModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::requiredInteger;
  using JsonMembers::requiredText;
  // Braces evaluate from left to right, so the error names the first bad key in this order. The
  // order must also follow the struct, since swapped text members would still compile.
  return {requiredInteger(json, "field_id", kFieldRecord),
          requiredText(json, "field_date", kFieldRecord),
          requiredText(json, "field_med_rep_name", kFieldRecord),
          requiredText(json, "field_dr_name", kFieldRecord),
          requiredText(json, "field_zone", kFieldRecord),
          requiredText(json, "field_region", kFieldRecord),
          requiredText(json, "field_items", kFieldRecord),
          requiredInteger(json, "field_evaluation", kFieldRecord),
          requiredText(json, "field_notes", kFieldRecord),
          requiredText(json, "field_by", kFieldRecord),
          requiredInteger(json, "field_by_id", kFieldRecord)};
}

QJsonObject FieldModel::toJson() const {
  // The members are plain values, so no key is ever written as null.
  return {{"field_id", fieldId},
          {"field_date", fieldDate},
          {"field_med_rep_name", fieldMedRepName},
          {"field_dr_name", fieldDrName},
          {"field_zone", fieldZone},
          {"field_region", fieldRegion},
          {"field_items", fieldItems},
          {"field_evaluation", fieldEvaluation},
          {"field_notes", fieldNotes},
          {"field_by", fieldBy},
          {"field_by_id", fieldById}};
}
