/*
 * Condenses a doctor's reports into label counts, a visit total and the first and last visits,
 * trusting the list's order for which is which.
 */
#include "model/analysis/doctor_visits.h"

#include "model/function/date_text.h"

namespace {

// An absent date or name leaves its side of " by " blank, so the text is never empty for an
// existing report.
QString visit(const DailyReportModel& report) {
  const QString day = report.reportFieldate ? dateText(report.reportFieldate->date()) : QString();
  return day + QStringLiteral(" by ") + report.reportUsersname.value_or(QString());
}

}  // namespace

DoctorVisits DoctorVisits::of(const QList<DailyReportModel>& reports) {
  DoctorVisits visits;
  visits.representatives = countSingleLabel(reports, &DailyReportModel::reportUsersname);
  visits.items = countSeveralLabels(reports, &DailyReportModel::reportItems);
  visits.responses = countSeveralLabels(reports, &DailyReportModel::reportResponses);
  // first() and last() need a non-empty list; the texts keep their empty defaults.
  if (reports.isEmpty()) {
    return visits;
  }
  visits.times = QString::number(reports.size()) + QStringLiteral(" times");
  visits.lastNote = reports.last().reportNote.value_or(QString());
  visits.firstVisit = visit(reports.first());
  visits.lastVisit = visit(reports.last());
  return visits;
}
