#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class DoctorFormHeading;
class RegionSuggestField;
class SurveyInsertCon;

// "Add new Doctor" ("/surveyinsertview"): the new doctor's values, checked
// when "Add" is pressed. Registers its SurveyInsertCon.
class SurveyInsertView : public Screen {
  Q_OBJECT

 public:
  explicit SurveyInsertView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~SurveyInsertView() override;

  void refresh() override;

 private:
  std::shared_ptr<SurveyInsertCon> controller_;
  QPointer<QWidget> form_;
  QPointer<DoctorFormHeading> heading_;
  QPointer<RegionSuggestField> region_;
  QPointer<ButtonDownload> add_;
};
