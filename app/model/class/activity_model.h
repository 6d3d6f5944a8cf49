#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One MSL activity (an event or an RTD activity) as a row of the activity
// answer delivers it. Every member is required. A plain value type.
struct ActivityModel {
  qint64 activityId = 0;
  QString activityDate;  // "yyyy-M-d", as the form's date picker wrote it
  QString activityType;  // "Event" or "RTD"
  QString activityName;
  QString activityGovernorate;
  QString activityLcation;
  QString activityBy;  // the author's user name
  qint64 activityById = 0;
  qint64 rtdHelper = 0;    // 1 for an RTD activity
  qint64 eventHelper = 0;  // 1 for any other

  // Throws RequestError for a row that lacks a member or holds one of
  // another type (a null included).
  static ActivityModel fromJson(const JsonObjectView& json);
  QJsonObject toJson() const;

  bool operator==(const ActivityModel&) const = default;
};
