#pragma once

#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class FieldDoctorField;
class FieldReportFormCon;
class QStackedWidget;
class QToolButton;

// "Add Report" / "Update Report" ("/FieldReportFormView"): the date, the
// representative (or "Alone" and a zone), the doctor from the cached doctors
// of that zone, the products, notes and the evaluation in one card, checked
// when sent. Registers FieldReportFormCon for its route. refresh() re-reads
// the controller without re-making the fields.
class FieldReportFormView : public Screen {
  Q_OBJECT

 public:
  explicit FieldReportFormView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FieldReportFormCon>& controller() const { return controller_; }
  CustomTextFormField* dateField() const { return date_; }
  CustomDropMenu* userChoice() const { return user_; }
  // The representative choice, or its waiting text while the users reload.
  QStackedWidget* userStack() const { return userStack_; }
  // The label and choice of the zone after "Alone".
  QWidget* aloneZoneBlock() const { return aloneBlock_; }
  CustomDropMenu* aloneZoneChoice() const { return aloneZone_; }
  // The doctor field, or its waiting text while the doctors download.
  QStackedWidget* doctorStack() const { return doctorStack_; }
  FieldDoctorField* doctorField() const { return doctor_; }
  CustomDropMenuMulti* itemChoice() const { return items_; }
  QStackedWidget* itemStack() const { return itemStack_; }
  CustomTextFormField* notesField() const { return notes_; }
  CustomTextFormField* evaluationField() const { return evaluation_; }
  ButtonDownload* sendButton() const { return send_; }

 private:
  QWidget* userChooser(QWidget* parent);
  QWidget* aloneZoneChooser(QWidget* parent);
  QWidget* itemChooser(QWidget* parent);

  std::shared_ptr<FieldReportFormCon> controller_;
  CustomTextFormField* date_ = nullptr;
  QStackedWidget* userStack_ = nullptr;
  CustomDropMenu* user_ = nullptr;
  QToolButton* reloadUsers_ = nullptr;
  QWidget* aloneBlock_ = nullptr;
  CustomDropMenu* aloneZone_ = nullptr;
  QStackedWidget* doctorStack_ = nullptr;
  FieldDoctorField* doctor_ = nullptr;
  QStackedWidget* itemStack_ = nullptr;
  CustomDropMenuMulti* items_ = nullptr;
  CustomTextFormField* notes_ = nullptr;
  CustomTextFormField* evaluation_ = nullptr;
  ButtonDownload* send_ = nullptr;
};
