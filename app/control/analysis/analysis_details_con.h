#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/analysis/report_analysis.h"
#include "model/class/daily_report_model.h"
#include "state/controller.h"

class MyService;

// The reports of one representative ("/AnalysisDetailsView", none or {id,
// name}) and what the analysis shows of them. It keeps the loaded reports
// and the confirmed range apart: the shown reports are always the loaded
// ones narrowed by the range, so a reload that answers after a range was
// confirmed is narrowed too. The figures and counts are made once per change
// of the shown reports. Only the latest load is shown. Registered by its
// screen and removed with its route; UI thread only.
class AnalysisDetailsCon : public Controller {
  Q_OBJECT

 public:
  AnalysisDetailsCon();

  // Without arguments the user's own reports under "Data Analysis"; then loads.
  void onInit() override;
  QCoro::Task<> fetchData();

  // Narrows the shown reports to startDate..endDate; nothing when either is
  // empty (or no day).
  void filterData();
  // Forgets the range and reloads without waiting.
  void resetFilter();

  const QList<DailyReportModel>& reports() const { return reports_; }
  const ReportAnalysis& analysis() const { return analysis_; }

  const LabelCounts& getChartFieldDate() const { return analysis_.perDay; }
  const LabelCounts& getClass() const { return analysis_.classes; }
  const LabelCounts& getSpeciality() const { return analysis_.specialities; }
  const LabelCounts& getRegion() const { return analysis_.regions; }
  const LabelCounts& getSequ() const { return analysis_.sequences; }
  const LabelCounts& getItems() const { return analysis_.items; }
  const LabelCounts& getResponse() const { return analysis_.responses; }

  qsizetype calculateTotalCall() const { return analysis_.figures.totalCalls; }
  QString calculateAverage() const { return analysis_.figures.average; }
  QString calculateMax() const { return analysis_.figures.maximumText; }
  QString calculateMin() const { return analysis_.figures.minimumText; }
  QString calculateMaxDate() const { return analysis_.figures.maximumDates; }
  QString calculateMinDate() const { return analysis_.figures.minimumDates; }
  std::optional<double> maximum() const { return analysis_.figures.maximum; }
  std::optional<double> minimum() const { return analysis_.figures.minimum; }

  std::shared_ptr<MyService> service;
  QString startDate;  // "yyyy-MM-dd", the pending range's first day
  QString endDate;
  QString userId;
  QString title;
  StatusRequest statusRequest = StatusRequest::loading;
  // A range applies to the shown reports.
  bool isFiltered() const { return range_.has_value(); }
  // Changes whenever the shown reports (and so the analysis) change.
  int revision() const { return revision_; }

 private:
  QCoro::Task<> start();
  void show();

  QList<DailyReportModel> loaded_;
  std::optional<std::pair<QDate, QDate>> range_;
  QList<DailyReportModel> reports_;
  ReportAnalysis analysis_;
  LatestLoad loads_;
  int revision_ = 0;
};
