#pragma once

#include <QWidget>
#include <memory>

class CustomTextFormField;
class FieldReportFormCon;
class TypeAheadField;

// The doctor field of the field-report form: a type-ahead field on the
// doctor search text over the cached doctors (name, pharmacy below it,
// region at the end of the line), with the form's check of the chosen
// doctor under it and, when none is found, what the controller says.
// Keeps its controller alive; refresh() re-reads the look.
class FieldDoctorField : public QWidget {
  Q_OBJECT

 public:
  explicit FieldDoctorField(std::shared_ptr<FieldReportFormCon> controller,
                            QWidget* parent = nullptr);

  void refresh();

  TypeAheadField* typeAhead() const { return typeAhead_; }
  CustomTextFormField* textField() const { return text_; }

 private:
  QWidget* noDoctorFound() const;

  std::shared_ptr<FieldReportFormCon> controller_;
  TypeAheadField* typeAhead_{};
  CustomTextFormField* text_{};
};
