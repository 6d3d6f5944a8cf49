#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One assessment of a medical representative for one quartile on six scored
// criteria, as a row of the assessment answer delivers it. Every member is
// required. A plain value type.
struct QuartileDetailsModel {
  qint64 assessmentId = 0;
  QString assessmentName;  // the assessed representative
  QString assessmentZone;
  qint64 assessmentUserID = 0;
  QString assessmentQuartile;  // "Q1, 2024"
  qint64 assessmentA1 = 0;     // core message, 0 to 2
  qint64 assessmentA2 = 0;     // guidelines, 0 to 2
  qint64 assessmentA3 = 0;     // dosage and method of administration, 0 to 1
  qint64 assessmentA4 = 0;     // drug family and mechanism of action, 0 to 1
  qint64 assessmentA5 = 0;     // competitor knowledge, 0 to 2
  qint64 assessmentA6 = 0;     // selling skills, 0 to 2
  qint64 assessmentTotal = 0;  // the sum, 0 to 10
  QString assessmentBy;
  QString assessmentUpdatedBy;

  // Throws RequestError for a row that lacks a member or holds one of
  // another type (a null included).
  static QuartileDetailsModel fromJson(const JsonObjectView& json);
  QJsonObject toJson() const;

  bool operator==(const QuartileDetailsModel&) const = default;
};
