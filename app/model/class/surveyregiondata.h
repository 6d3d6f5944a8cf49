#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QVariant>
#include <memory>

#include "control/request_result.h"

class Crud;

// The request of the regions of a chosen zone. Holds the registered Crud; a
// plain object of its controller.
class SurveyRegionData {
 public:
  SurveyRegionData();

  // /API/survey/surveyregion.php with `zone` as given.
  QCoro::Task<RequestResult<QJsonObject>> getData(const QVariant& zone);

 private:
  std::shared_ptr<Crud> crud_;
};
