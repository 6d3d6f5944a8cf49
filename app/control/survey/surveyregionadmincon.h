#pragma once

#include "control/survey/region_list_con.h"
#include "model/class/surveyregionadmindata.h"

// The regions of the signed-in user's own zones ("/SurveyRegionAdminView").
class SurveyRegionAdminCon : public RegionListCon {
  Q_OBJECT

 protected:
  QCoro::Task<RequestResult<QJsonObject>> fetchRegions() override;

 private:
  SurveyRegionAdminData surveyRegionAdminData_;
};
