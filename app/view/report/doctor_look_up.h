#pragma once

#include <QWidget>
#include <memory>

class CustomTextFormField;
class DailyReporFormtCon;
class QToolButton;
class TypeAheadField;

// The doctor look-up of the report form: a type-ahead field over the cached
// doctors with a leading reload (no doctor chosen) or edit (doctor chosen)
// control and a trailing clear control while a doctor is chosen. Nothing
// found offers "Reload Doctor's List" until the first reload, then "Add new
// Doctor". Keeps its controller alive; refresh() re-reads it.
class DoctorLookUp : public QWidget {
  Q_OBJECT

 public:
  explicit DoctorLookUp(std::shared_ptr<DailyReporFormtCon> controller, QWidget* parent = nullptr);

  void refresh();

  TypeAheadField* typeAhead() const { return typeAhead_; }
  QToolButton* leadingButton() const { return leading_; }
  QToolButton* clearButton() const { return clear_; }

 private:
  QWidget* noDoctorFound(const QString& text);
  void restyle();

  std::shared_ptr<DailyReporFormtCon> controller_;
  TypeAheadField* typeAhead_{};
  CustomTextFormField* text_{};
  QToolButton* leading_{};
  QToolButton* clear_{};
};
