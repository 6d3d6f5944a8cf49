#pragma once

#include <QPointer>
#include <memory>

#include "state/screen.h"

class ButtonDownload;
class DoctorFormHeading;
class FormCard;
class RegionSuggestField;
class SurveyEditCon;

// "Update" ("/surveyedit"): the doctor's values from the route's arguments,
// every one in the full mode, the name, class, speciality, pharmacy, region
// and zone in the short mode (`isEdit`). Registers its SurveyEditCon.
class SurveyEditView : public Screen {
  Q_OBJECT

 public:
  explicit SurveyEditView(QWidget* parent = nullptr);
  // The fields go first: they leave the controller's form on destruction,
  // and the controller may be released with this screen.
  ~SurveyEditView() override;

  void refresh() override;

 private:
  std::shared_ptr<SurveyEditCon> controller_;
  QPointer<DoctorFormHeading> heading_;
  QPointer<FormCard> card_;
  QPointer<RegionSuggestField> region_;
  QPointer<ButtonDownload> update_;
};
