#pragma once

#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One field report (a doctor visit of an MSL staff member with a
// representative, or "Alone") as a row of the field-report answers delivers
// it. Every member is required. A plain value type.
struct FieldModel {
  qint64 fieldId = 0;
  QString fieldDate;        // "yyyy-M-d", as the form sent it
  QString fieldMedRepName;  // the representative's name, or "Alone"
  QString fieldDrName;
  QString fieldZone;
  QString fieldRegion;
  QString fieldItems;  // the products, joined with ", "
  qint64 fieldEvaluation = 0;
  QString fieldNotes;
  QString fieldBy;  // the author's user name
  qint64 fieldById = 0;

  // Throws RequestError for a row that lacks a member or holds one of
  // another type (a null included).
  static FieldModel fromJson(const JsonObjectView& json);
  QJsonObject toJson() const;

  bool operator==(const FieldModel&) const = default;
};
