/*
 * Turns a region row into a suggestion whose text may be absent.
 */
#include "model/class/regionmodel.h"

#include "model/class/json_members.h"

RegionModel RegionModel::fromJson(const JsonObjectView& json) {
  return {JsonMembers::optionalText(json, "survey_region", "region")};
}
