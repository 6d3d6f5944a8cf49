#pragma once

#include <QDate>
#include <QList>

#include "model/analysis/call_figures.h"
#include "model/analysis/label_count.h"
#include "model/class/daily_report_model.h"

// Everything the analysis of one representative shows, computed in one go
// from a list of reports: the per-day table and its figures, and the six
// label counts of the charts and tables. A plain value.
struct ReportAnalysis {
  LabelCounts perDay;  // by field date
  LabelCounts classes;
  LabelCounts specialities;
  LabelCounts regions;
  LabelCounts sequences;
  LabelCounts items;      // several labels each
  LabelCounts responses;  // several labels each
  CallFigures figures;

  static ReportAnalysis of(const QList<DailyReportModel>& reports);
};

// The reports whose field date is local midnight of `first` or of `last`, or
// lies between the two; their order is kept.
QList<DailyReportModel> reportsWithin(const QList<DailyReportModel>& reports,
                                      QDate first,
                                      QDate last);
