/*
 * Builds the count tables by feeding a LabelTally one key per label and taking its sorted entries;
 * the three functions differ in how a report yields its keys.
 */
#include "model/analysis/label_count.h"

#include <limits>

#include "model/function/date_text.h"

LabelCounts countSingleLabel(const QList<DailyReportModel>& reports, ReportText member) {
  LabelTally<QString> tally(reports.size());
  for (const DailyReportModel& report : reports) {
    const QString label = (report.*member).value_or(QString());
    tally.add(label, [&] { return label; });
  }
  // sorted() can be called on an rvalue only, since it moves the entries out and ends the tally's
  // use.
  return std::move(tally).sorted();
}

LabelCounts countSeveralLabels(const QList<DailyReportModel>& reports, ReportText member) {
  LabelTally<QString> tally;
  for (const DailyReportModel& report : reports) {
    const std::optional<QString>& text = report.*member;
    // Splitting an empty text would still yield one empty piece and count a "" label.
    if (!text || text->isEmpty()) {
      continue;
    }
    // "A, B,A" counts A twice and B once, even within one report.
    for (QStringView piece : QStringView(*text).tokenize(u',')) {
      const QString label = piece.trimmed().toString();
      tally.add(label, [&] { return label; });
    }
  }
  return std::move(tally).sorted();
}

LabelCounts countFieldDates(const QList<DailyReportModel>& reports) {
  // Keyed on the moment, so the day is written once per entry, not per report.
  constexpr qint64 kNoDate = std::numeric_limits<qint64>::min();
  LabelTally<qint64> tally;
  for (const DailyReportModel& report : reports) {
    const std::optional<QDateTime>& date = report.reportFieldate;
    // Absent and invalid dates share the one kNoDate entry.
    const bool known = date && date->isValid();
    tally.add(known ? date->toMSecsSinceEpoch() : kNoDate,
              [&] { return known ? dateText(date->date()) : QString(); });
  }
  return std::move(tally).sorted();
}
