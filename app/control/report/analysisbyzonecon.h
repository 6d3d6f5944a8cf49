#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "control/decoded_list.h"
#include "control/status_request.h"
#include "model/class/daily_report_model.h"
#include "state/controller.h"

// The zones that have reports, one answer row each (read as reports, of
// which only report_zone is used), for the report database's and the
// analysis's zone lists. Registered by its screen and removed with its route;
// only the latest load is shown. UI thread only.
class AnalysisByZoneCon : public Controller {
  Q_OBJECT

 public:
  // Starts the load without waiting for it.
  void onInit() override;
  QCoro::Task<> getData();

  StatusRequest statusRequest = StatusRequest::loading;
  QList<DailyReportModel> zones;

 private:
  LatestLoad loads_;
};
