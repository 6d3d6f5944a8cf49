/*
 * Converts training rows into typed records and back. Numbers and texts go through the checked
 * readers of JsonMembers, and the time stamp is also parsed, so a bad row ends in an exception
 * instead of a partial record. The training's date stays the text it came as.
 */
#include "model/class/training_data_model.h"

#include "control/crud_error.h"
#include "model/class/json_members.h"

namespace {

constexpr const char* kTrainingRecord = "training";

// The text is fetched first, so a missing or non-text member fails in requiredText and only a real
// text reaches the parser. A text without an offset is taken as local time.
QDateTime trainingMoment(const JsonObjectView& json) {
  const QString text = JsonMembers::requiredText(json, "training_timestamp", kTrainingRecord);
  // ISO 8601 with or without milliseconds and offset; Qt also takes the
  // blank that the form's "yyyy-MM-dd HH:mm:ss" puts in place of the "T".
  const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    throw RequestError(
        QStringLiteral("The training's training_timestamp \"%1\" is no date and time").arg(text));
  }
  return moment;
}

}  // namespace

TrainingDataModel TrainingDataModel::fromJson(const JsonObjectView& json) {
  using JsonMembers::requiredInteger;
  using JsonMembers::requiredText;
  // Filled by position: the order must match the header's declaration, which is why the time stamp
  // stands third.
  return {requiredInteger(json, "training_id", kTrainingRecord),
          requiredInteger(json, "training_user_id", kTrainingRecord),
          trainingMoment(json),
          requiredText(json, "training_date", kTrainingRecord),
          requiredText(json, "training_name", kTrainingRecord),
          requiredText(json, "training_zone", kTrainingRecord),
          requiredText(json, "training_product", kTrainingRecord),
          requiredText(json, "training_type", kTrainingRecord),
          requiredInteger(json, "training_evaluation", kTrainingRecord),
          requiredText(json, "training_trainer", kTrainingRecord)};
}

QJsonObject TrainingDataModel::toJson() const {
  // The time stamp may be spelled differently from the row: "2024-03-05 14:30:00" is written as
  // "2024-03-05T14:30:00.000", the same moment.
  return {{"training_id", trainingId},
          {"training_user_id", trainingUserId},
          {"training_timestamp", trainingTimestamp.toString(Qt::ISODateWithMs)},
          {"training_date", trainingDate},
          {"training_name", trainingName},
          {"training_zone", trainingZone},
          {"training_product", trainingProduct},
          {"training_type", trainingType},
          {"training_evaluation", trainingEvaluation},
          {"training_trainer", trainingTrainer}};
}
