/*
 * Turns a raw answer row into the values a summary card shows. prepareTrainingSummary splits the
 * two concatenated columns into counted distinct texts, then joins those texts again without the
 * repeats. averageEvaluationLine formats the average separately, when the line is needed.
 */
#include "control/msl/training_summary.h"

#include <QStringList>
#include <algorithm>

#include "control/crud_error.h"
#include "control/text_of.h"

namespace {

// Used for both splitting and joining, so a text that itself contains ", " counts as two.
const QString kSummarySeparator = QStringLiteral(", ");

QString concatenated(const QJsonObject& row, const char* key) {
  const QJsonValue value = row.value(QLatin1String(key));
  // Refuses null and missing values too; otherwise they would be counted as one empty text.
  if (!value.isString()) {
    throw RequestError(QStringLiteral("The training summary's %1 is %2")
                           .arg(QLatin1String(key), jsonKindName(value)));
  }
  return value.toString();
}

QString joinedTexts(const QList<TextCount>& counts) {
  QStringList texts;
  texts.reserve(counts.size());
  for (const TextCount& each : counts) {
    texts << each.text;
  }
  return texts.join(kSummarySeparator);
}

}  // namespace

QString TrainingSummary::text(const char* key) const {
  return textOf(row.value(QLatin1String(key)));
}

QList<TextCount> countInFirstOrder(const QString& joined) {
  QList<TextCount> counts;
  // "A, B, A" gives A with 2 and B with 1. An empty string still splits into one empty part, so it
  // gives an empty text with 1.
  for (const QString& part : joined.split(kSummarySeparator)) {
    auto found = std::find_if(counts.begin(), counts.end(),
                              [&part](const TextCount& each) { return each.text == part; });
    if (found == counts.end()) {
      counts.append({part, 1});
    } else {
      ++found->count;
    }
  }
  return counts;
}

TrainingSummary prepareTrainingSummary(const QJsonObject& row) {
  TrainingSummary summary;
  summary.row = row;
  summary.typeCounts = countInFirstOrder(concatenated(row, "concatenated_type"));
  summary.itemCounts = countInFirstOrder(concatenated(row, "concatenated_item"));
  summary.uniqueConcatenatedType = joinedTexts(summary.typeCounts);
  summary.uniqueConcatenatedItem = joinedTexts(summary.itemCounts);
  const QJsonValue average = row.value(QLatin1String("average_evaluation"));
  summary.averageEvaluation = average.isNull() || average.isUndefined() ? QJsonValue(0.0) : average;
  return summary;
}

QString averageEvaluationLine(const QJsonValue& average) {
  bool ok = false;
  const double value = textOf(average).toDouble(&ok);
  // The text "8.5" becomes "8.50/ 10", while "0", a negative number or an unreadable text becomes
  // "N/A/ 10".
  const QString shown = ok && value > 0 ? QString::number(value, 'f', 2) : QStringLiteral("N/A");
  return shown + QStringLiteral("/ 10");
}
