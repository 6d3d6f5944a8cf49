#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>

#include "control/status_request.h"
#include "model/class/surveydata.h"
#include "state/controller.h"

// The list of all zones of the company's doctors ("/survey"). Loads once,
// when it starts; registered by its screen and removed with its route. UI
// thread only.
class SurveyView : public Controller {
  Q_OBJECT

 public:
  void onInit() override;

  // Appends the zone rows of an answer with status "success"; any failure,
  // whatever its kind, and any other status end in `fail`.
  QCoro::Task<> getData();

  // A row's title: its survey_zone as text ("null" when absent).
  static QString zoneTitle(const QJsonObject& row);
  // Opens the regions of the row `index`.
  void openZone(int index);

  StatusRequest statusRequest = StatusRequest::loading;
  QList<QJsonObject> data;  // the zone rows, in answer order

 private:
  SurveyData surveyData_;
};
