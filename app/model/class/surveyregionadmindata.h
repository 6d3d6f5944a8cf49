#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <memory>

#include "control/request_result.h"

class Crud;
class MyService;

// The request of the regions of the signed-in user's own zones. Holds the
// registered Crud and MyService; a plain object of its controller.
class SurveyRegionAdminData {
 public:
  SurveyRegionAdminData();

  // /API/survey/surveyregion.php with `zone` = the preference `zone` as it
  // stands at the call (the user's zones, comma-separated).
  QCoro::Task<RequestResult<QJsonObject>> getData();

 private:
  std::shared_ptr<Crud> crud_;
  std::shared_ptr<MyService> service_;
};
