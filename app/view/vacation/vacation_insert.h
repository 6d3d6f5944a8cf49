#pragma once

#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class QWidget;
class VacationInsertCon;

// The leave form ("/vacationinsert", "New Vacation"): the days, the first
// day from the date picker, the computed last day once there is one, the
// reason, the leaders to tell and "Add New Vacation". Registers
// VacationInsertCon for its route; its arrow goes back.
class VacationInsert : public Screen {
  Q_OBJECT

 public:
  explicit VacationInsert(QWidget* parent = nullptr);
  ~VacationInsert() override;

  void refresh() override;

  CustomTextFormField* daysField() const { return days_; }
  CustomTextFormField* startField() const { return start_; }
  CustomTextFormField* endField() const { return end_; }
  CustomDropMenu* reasonMenu() const { return reason_; }
  CustomDropMenuMulti* leaderMenu() const { return leaders_; }
  ButtonDownload* addButton() const { return add_; }

 private:
  std::shared_ptr<VacationInsertCon> controller_;
  QWidget* form_ = nullptr;
  CustomTextFormField* days_ = nullptr;
  CustomTextFormField* start_ = nullptr;
  QWidget* endBlock_ = nullptr;
  CustomTextFormField* end_ = nullptr;
  CustomDropMenu* reason_ = nullptr;
  CustomDropMenuMulti* leaders_ = nullptr;
  ButtonDownload* add_ = nullptr;
};
