#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include "control/json_view.h"

// One training of a trainee by MSL staff, as a row of the training answers
// delivers it (the trainee list has one row per trainee, the records screen
// one per training). Every member is required. A plain value type.
struct TrainingDataModel {
  qint64 trainingId = 0;
  qint64 trainingUserId = 0;      // the trainee
  QDateTime trainingTimestamp;    // when the form saved it
  QString trainingDate;           // "yyyy-M-d", as the form's date picker wrote it
  QString trainingName;           // the trainee's name
  QString trainingZone;           // the trainee's zone
  QString trainingProduct;        // the items, joined with ", "
  QString trainingType;           // "Training", "Role Play" or both, joined with ", "
  qint64 trainingEvaluation = 0;  // out of 10; 0 for a plain training
  QString trainingTrainer;        // as the form writes it: members " ," the author " "

  // Throws RequestError for a row that lacks a member, holds one of another
  // type (a null included) or a time stamp that is no ISO 8601 date and time
  // (a blank may stand for the "T").
  static TrainingDataModel fromJson(const JsonObjectView& json);
  // The same ten keys; the time stamp as ISO 8601 text.
  QJsonObject toJson() const;

  bool operator==(const TrainingDataModel&) const = default;
};
