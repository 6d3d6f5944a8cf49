/*
 * Turns a per-day table into its average, its busiest and quietest days and the texts for them.
 */
#include "model/analysis/call_figures.h"

#include <QStringList>
#include <algorithm>

QString averageText(qint64 calls, qint64 days) {
  if (days <= 0) {
    return QStringLiteral("0.00");
  }
  // Hundredths of a call, rounded by adding half the divisor first: 17 calls in 8 days give (3400
  // + 8) / 16 = 213, so "2.13". The remainder is padded to two digits: 205 gives "2.05", not
  // "2.5".
  const qint64 hundredths = (200 * calls + days) / (2 * days);
  return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
}

QString wholeCountText(qint64 count) {
  return QString::number(count) + QStringLiteral(".0");
}

namespace {

// Days that tie for the count are all listed, in the table's order.
QString daysWith(const LabelCounts& perDay, qsizetype count) {
  QStringList days;
  for (const LabelCount& day : perDay) {
    if (day.count == count) {
      days << day.label;
    }
  }
  return days.join(QStringLiteral(" , "));
}

}  // namespace

CallFigures callFigures(const LabelCounts& perDay, qsizetype totalCalls) {
  CallFigures figures;
  figures.totalDays = perDay.size();
  figures.totalCalls = totalCalls;
  figures.average = averageText(totalCalls, perDay.size());
  // An empty table has no element to dereference below; maximum and minimum stay unset.
  if (perDay.isEmpty()) {
    return figures;
  }
  const auto [least, most] = std::minmax_element(
      perDay.begin(), perDay.end(),
      [](const LabelCount& a, const LabelCount& b) { return a.count < b.count; });
  figures.maximum = static_cast<double>(most->count);
  figures.minimum = static_cast<double>(least->count);
  figures.maximumText = wholeCountText(most->count);
  figures.minimumText = wholeCountText(least->count);
  figures.maximumDates = daysWith(perDay, most->count);
  figures.minimumDates = daysWith(perDay, least->count);
  return figures;
}
