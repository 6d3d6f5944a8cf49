#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// The trainee summary's rows: an answer row of "/API/msl/training_details.php"
// with what the summary card shows of it. Plain values and pure functions.

// A distinct text and how often it occurs.
struct TextCount {
  QString text;
  int count = 0;
  bool operator==(const TextCount&) const = default;
};

struct TrainingSummary {
  QJsonObject row;  // the answer's row as it came
  QList<TextCount> typeCounts;
  QList<TextCount> itemCounts;
  QString uniqueConcatenatedType;
  QString uniqueConcatenatedItem;
  QJsonValue averageEvaluation;  // a null as 0.0

  // A member of the row as text ("null" when absent).
  QString text(const char* key) const;
};

// The parts of `joined`, split at every ", " exactly as written, each
// distinct one with its count, in order of first occurrence.
QList<TextCount> countInFirstOrder(const QString& joined);

// Prepares one row. Throws RequestError when `concatenated_type` or
// `concatenated_item` is missing or not text.
TrainingSummary prepareTrainingSummary(const QJsonObject& row);

// The average line: the text of the average read as a decimal number (text
// that is none counts as 0); above 0 with two decimals, else "N/A"; "/ 10"
// right after.
QString averageEvaluationLine(const QJsonValue& average);
