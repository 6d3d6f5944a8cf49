#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <memory>

#include "control/form_encoder.h"
#include "control/request_result.h"

class Crud;

// Posts a directory request through `crud` with the company's database: the
// answer object whatever its status, or the failure kind. An answer that is
// no JSON object counts as `fail` (and is printed), so that a screen never
// waits for ever.
QCoro::Task<RequestResult<QJsonObject>> postSurveyRequest(std::shared_ptr<Crud> crud,
                                                          QString endpoint,
                                                          FormFields fields);

// The request of the zone list: every zone of the company's doctors. Holds
// the registered Crud; a plain object of its controller.
class SurveyData {
 public:
  SurveyData();

  // /API/survey/surveyall.php without fields of its own.
  QCoro::Task<RequestResult<QJsonObject>> getData();

 private:
  std::shared_ptr<Crud> crud_;
};
