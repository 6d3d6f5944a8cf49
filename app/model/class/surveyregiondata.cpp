/*
 * Requests the regions of the zone its caller passes.
 */
#include "model/class/surveyregiondata.h"

#include "control/crud.h"
#include "model/class/surveydata.h"
#include "state/services.h"

SurveyRegionData::SurveyRegionData() : crud_(Services::instance().get<Crud>()) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyRegionData::getData(const QVariant& zone) {
  // The field is built from `zone` before the posting coroutine is entered.
  return postSurveyRequest(crud_, QStringLiteral("/API/survey/surveyregion.php"),
                           {{QStringLiteral("zone"), zone}});
}
