#pragma once

#include <QString>
#include <optional>

#include "model/analysis/label_count.h"

// The calls-per-day figures of a list of reports, from its per-day table
// (countFieldDates) and its number of reports. With no reports: 0 days,
// 0 calls, "0.00", and "0.0" for the maximum and minimum with no dates.
struct CallFigures {
  qsizetype totalDays = 0;
  qsizetype totalCalls = 0;
  QString average = QStringLiteral("0.00");
  std::optional<double> maximum;  // absent without reports
  std::optional<double> minimum;
  QString maximumText = QStringLiteral("0.0");
  QString minimumText = QStringLiteral("0.0");
  QString maximumDates;  // the days of the maximum, joined with " , "
  QString minimumDates;

  bool operator==(const CallFigures&) const = default;
};

CallFigures callFigures(const LabelCounts& perDay, qsizetype totalCalls);

// calls / days with two decimals, halves rounding up, in integers so that no
// binary fraction tips a half the wrong way (17 / 8 gives "2.13"); "0.00"
// for no days.
QString averageText(qint64 calls, qint64 days);
// A whole count as the shortest form of a real number: 5 gives "5.0".
QString wholeCountText(qint64 count);
