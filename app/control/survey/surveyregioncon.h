#pragma once

#include <QVariant>

#include "control/survey/region_list_con.h"
#include "model/class/surveyregiondata.h"

// The regions of a chosen zone ("/surveybyregion" {survey_zone}). The zone
// is read from the route arguments when the controller is made.
class SurveyRegionCon : public RegionListCon {
  Q_OBJECT

 public:
  SurveyRegionCon();

  QVariant zone;  // the route argument survey_zone, as given

 protected:
  QCoro::Task<RequestResult<QJsonObject>> fetchRegions() override;

 private:
  SurveyRegionData surveyRegionData_;
};
