#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

#include "control/json_view.h"

// A region suggestion of the doctor forms, from one row of the region answer.
// A plain value type.
struct RegionModel {
  std::optional<QString> surveyRegion;

  // A missing or null survey_region is absent; another type than text throws
  // RequestError.
  static RegionModel fromJson(const JsonObjectView& json);

  bool operator==(const RegionModel&) const = default;
};
