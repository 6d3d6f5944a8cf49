/*
 * Requests the regions for the zones stored in the preferences.
 */
#include "model/class/surveyregionadmindata.h"

#include "control/crud.h"
#include "control/my_service.h"
#include "model/class/surveydata.h"
#include "state/services.h"

SurveyRegionAdminData::SurveyRegionAdminData()
    : crud_(Services::instance().get<Crud>()), service_(Services::instance().get<MyService>()) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyRegionAdminData::getData() {
  // The preference is read at each call, before the request starts, so a later change affects only
  // the next call.
  return postSurveyRequest(
      crud_, QStringLiteral("/API/survey/surveyregion.php"),
      {{QStringLiteral("zone"), service_->prefs().get(QStringLiteral("zone"))}});
}
