/*
 * Supplies the inherited region list from a request without a zone.
 */
#include "control/survey/surveyregionadmincon.h"

QCoro::Task<RequestResult<QJsonObject>> SurveyRegionAdminCon::fetchRegions() {
  return surveyRegionAdminData_.getData();
}
