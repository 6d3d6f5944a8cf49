/*
 * Gathers the label counts and figures of a report list, and picks the reports of a date range
 * that such an analysis can be made from.
 */
#include "model/analysis/report_analysis.h"

#include <QTime>

ReportAnalysis ReportAnalysis::of(const QList<DailyReportModel>& reports) {
  ReportAnalysis analysis;
  analysis.perDay = countFieldDates(reports);
  analysis.classes = countSingleLabel(reports, &DailyReportModel::reportClass);
  analysis.specialities = countSingleLabel(reports, &DailyReportModel::reportSpeciality);
  analysis.regions = countSingleLabel(reports, &DailyReportModel::reportRegion);
  analysis.sequences = countSingleLabel(reports, &DailyReportModel::reportSequence);
  analysis.items = countSeveralLabels(reports, &DailyReportModel::reportItems);
  analysis.responses = countSeveralLabels(reports, &DailyReportModel::reportResponses);
  // Needs perDay filled first. The total is the number of reports, undated ones included, as those
  // have an entry in perDay too.
  analysis.figures = callFigures(analysis.perDay, reports.size());
  return analysis;
}

QList<DailyReportModel> reportsWithin(const QList<DailyReportModel>& reports,
                                      QDate first,
                                      QDate last) {
  const QDateTime start(first, QTime(0, 0));
  // The end is the start of the last day, not its close: with `last` on 5 March, a report dated 5
  // March 00:00 is kept and one at 09:00 that day is dropped.
  const QDateTime end(last, QTime(0, 0));
  QList<DailyReportModel> kept;
  for (const DailyReportModel& report : reports) {
    if (!report.reportFieldate) {
      continue;
    }
    const QDateTime& date = *report.reportFieldate;
    if (date == start || date == end || (date > start && date < end)) {
      kept.append(report);
    }
  }
  return kept;
}
