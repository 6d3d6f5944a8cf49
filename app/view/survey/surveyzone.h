#pragma once

#include <memory>

#include "state/screen.h"

class StatusSurveyList;
class SurveyView;

// "Survey By Zone" ("/survey"): one card per zone of the company's doctors,
// each leading to the zone's regions, and "Add new Doctor". Registers
// SurveyView for its route. Its arrow and back lead to "/home".
class SurveyDataView : public Screen {
  Q_OBJECT

 public:
  explicit SurveyDataView(QWidget* parent = nullptr);

  void refresh() override;

  StatusSurveyList* body() const { return body_; }

 private:
  std::shared_ptr<SurveyView> controller_;
  StatusSurveyList* body_ = nullptr;
};
