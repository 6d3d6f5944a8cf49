/*
 * Takes the zone from the route once and passes it to each region request.
 */
#include "control/survey/surveyregioncon.h"

#include "state/navigator.h"

SurveyRegionCon::SurveyRegionCon()
    : zone(Navigator::arguments().toMap().value(QStringLiteral("survey_zone"))) {}

QCoro::Task<RequestResult<QJsonObject>> SurveyRegionCon::fetchRegions() {
  return surveyRegionData_.getData(zone);
}
