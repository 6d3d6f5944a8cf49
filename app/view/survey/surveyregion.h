#pragma once

#include <memory>

#include "state/screen.h"

class CustomTextFormField;
class StatusSurveyList;
class SurveyRegionCon;

// The regions of a chosen zone ("/surveybyregion" {survey_zone}), titled with
// the zone: a search field over one card per region, each leading to the
// region's doctor table, and "Add new Doctor". Registers SurveyRegionCon for
// its route; its arrow goes back.
class SurveyRegionView : public Screen {
  Q_OBJECT

 public:
  explicit SurveyRegionView(QWidget* parent = nullptr);

  void refresh() override;

  CustomTextFormField* searchField() const { return search_; }
  StatusSurveyList* body() const { return body_; }

 private:
  std::shared_ptr<SurveyRegionCon> controller_;
  CustomTextFormField* search_ = nullptr;
  StatusSurveyList* body_ = nullptr;
};
