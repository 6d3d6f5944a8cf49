/*
 * Loads the zone list at start through loadLatestList, which hands the decoded rows to a callback
 * that replaces the former zones.
 */
#include "control/report/analysisbyzonecon.h"

#include "state/async.h"

void AnalysisByZoneCon::onInit() {
  detach(getData());
}

QCoro::Task<> AnalysisByZoneCon::getData() {
  auto self = this->self<AnalysisByZoneCon>();
  // Built before the wait: g++ 12 cannot keep braced temporaries across it.
  const QString endpoint = QStringLiteral("/API/report/dailyreportbyzonesuper.php");
  // Capturing this is enough, because self keeps the controller alive through the wait.
  const std::function<void(QList<DailyReportModel>)> apply = [this](QList<DailyReportModel> rows) {
    zones = std::move(rows);
  };
  co_await loadLatestList<DailyReportModel>(*this, loads_, statusRequest, endpoint, {},
                                            &DailyReportModel::fromJson, apply);
}
