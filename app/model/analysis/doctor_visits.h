#pragma once

#include <QList>
#include <QString>

#include "model/analysis/label_count.h"
#include "model/class/daily_report_model.h"

// The summary of one doctor's reports, in the order the backend sent them
// (oldest first, not sorted here): the card's four values and the three
// charts' counts. A plain value; empty texts for no reports.
struct DoctorVisits {
  QString times;       // "<n> times"
  QString lastNote;    // the note of the last report, the one lastVisit reads
  QString firstVisit;  // "yyyy-MM-dd by <representative>"
  QString lastVisit;
  LabelCounts representatives;
  LabelCounts items;
  LabelCounts responses;

  static DoctorVisits of(const QList<DailyReportModel>& reports);
};
