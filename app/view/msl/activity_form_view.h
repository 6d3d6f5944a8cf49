#pragma once

#include <memory>

#include "state/screen.h"

class ActivityCon;
class ButtonDownload;
class CustomDropMenu;
class CustomTextFormField;

// "New Activity" / "Update Activity" ("/ActivityFormView"): the date, kind,
// name, governorate and location of an activity in one card, checked when
// sent. Registers ActivityCon for its route.
class ActivityFormView : public Screen {
  Q_OBJECT

 public:
  explicit ActivityFormView(QWidget* parent = nullptr);

  const std::shared_ptr<ActivityCon>& controller() const { return controller_; }
  CustomTextFormField* dateField() const { return date_; }
  CustomDropMenu* typeMenu() const { return type_; }
  CustomTextFormField* nameField() const { return name_; }
  CustomDropMenu* governorateMenu() const { return governorate_; }
  CustomTextFormField* locationField() const { return location_; }
  ButtonDownload* sendButton() const { return send_; }

 private:
  std::shared_ptr<ActivityCon> controller_;
  CustomTextFormField* date_{};
  CustomDropMenu* type_{};
  CustomTextFormField* name_{};
  CustomDropMenu* governorate_{};
  CustomTextFormField* location_{};
  ButtonDownload* send_{};
};
