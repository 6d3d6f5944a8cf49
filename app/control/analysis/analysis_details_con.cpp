/*
 * Loads the daily reports of one user and derives an analysis from those inside the confirmed date
 * range. onInit picks the user and title, then start awaits fetchData; an applied answer fills
 * loaded_, and show rebuilds reports_ and analysis_ from it. Filtering leaves loaded_ whole, so a
 * new range is cut from the full list, not from the previous cut.
 */
#include "control/analysis/analysis_details_con.h"

#include "control/my_service.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

AnalysisDetailsCon::AnalysisDetailsCon() : service(Services::instance().get<MyService>()) {
  analysis_ = ReportAnalysis::of(reports_);
}

void AnalysisDetailsCon::onInit() {
  const QVariantMap arguments = Navigator::arguments().toMap();
  if (arguments.isEmpty()) {
    userId = service->prefs().textOf(QStringLiteral("id"));
    title = QStringLiteral("Data Analysis");
  } else {
    userId = arguments.value(QStringLiteral("id")).toString();
    title = arguments.value(QStringLiteral("name")).toString();
  }
  detach(start());
}

QCoro::Task<> AnalysisDetailsCon::start() {
  auto self = this->self<AnalysisDetailsCon>();
  co_await fetchData();
}

QCoro::Task<> AnalysisDetailsCon::fetchData() {
  auto self = this->self<AnalysisDetailsCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/report/new_med_rep_chart.php");
  const FormFields fields{{QStringLiteral("id"), userId}};
  const std::function<void(QList<DailyReportModel>)> apply = [this](QList<DailyReportModel> list) {
    loaded_ = std::move(list);
    show();
  };
  co_await loadLatestList<DailyReportModel>(*this, loads_, statusRequest, endpoint, fields,
                                            &DailyReportModel::fromJson, apply);
}

void AnalysisDetailsCon::show() {
  reports_ = range_ ? reportsWithin(loaded_, range_->first, range_->second) : loaded_;
  analysis_ = ReportAnalysis::of(reports_);
  // Raised last, once the reports and their analysis agree.
  ++revision_;
}

void AnalysisDetailsCon::filterData() {
  if (startDate.isEmpty() || endDate.isEmpty()) {
    return;
  }
  const QDate first = QDate::fromString(startDate, QStringLiteral("yyyy-MM-dd"));
  const QDate last = QDate::fromString(endDate, QStringLiteral("yyyy-MM-dd"));
  // A day that does not exist, such as "2024-02-30", parses as invalid; an earlier range_ then
  // stays in force.
  if (!first.isValid() || !last.isValid()) {
    return;
  }
  range_.emplace(first, last);
  show();
  update();
}

void AnalysisDetailsCon::resetFilter() {
  startDate.clear();
  endDate.clear();
  range_.reset();
  // The range is already gone here, so both the show below and the later answer use the full list.
  detach(fetchData());
  show();
  update();
}
