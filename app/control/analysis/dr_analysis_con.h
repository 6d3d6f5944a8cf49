#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "model/analysis/doctor_visits.h"
#include "model/class/daily_report_model.h"
#include "state/controller.h"

// Every visit report of one doctor ("/DrAnalysisView" {drid, name}), asked
// for once, when the screen opens. No list (a status other than "success",
// a transport failure after its snackbar, an answer that cannot be read) is
// an empty one. Registered by its screen and removed with its route; UI
// thread only.
class DrAnalysisCon : public Controller {
  Q_OBJECT

 public:
  // Reads the route arguments and starts the load without waiting for it.
  void onInit() override;
  QCoro::Task<> getDrData();

  const LabelCounts& getMedSummary() const { return visits_.representatives; }
  const LabelCounts& getItemSummary() const { return visits_.items; }
  const LabelCounts& getResponseSummary() const { return visits_.responses; }
  const DoctorVisits& visits() const { return visits_; }
  const QList<DailyReportModel>& reports() const { return reports_; }
  bool isLoading() const { return loading_; }

  QString drid;
  QString name;

 private:
  QList<DailyReportModel> reports_;
  DoctorVisits visits_;  // of reports_, made when it changes
  bool loading_ = true;
};
