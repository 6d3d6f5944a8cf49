#pragma once

#include <memory>

#include "state/screen.h"

class ButtonDownload;
class CustomDropMenu;
class CustomDropMenuMulti;
class CustomTextFormField;
class QStackedWidget;
class QVBoxLayout;
class TrainingFormCon;

// "Training Report" ("/MSLTrainingFormView"), "Update Training" in an edit:
// the date, the trainee (a new training only), the products, the kinds, the
// other MSL staff who took part and the role play's evaluation in one card,
// checked when sent. Registers TrainingFormCon for its route; refresh()
// re-reads the controller without re-making the fields.
class MSLTrainingFormView : public Screen {
  Q_OBJECT

 public:
  explicit MSLTrainingFormView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<TrainingFormCon>& controller() const { return controller_; }
  CustomTextFormField* dateField() const { return date_; }
  // The trainee chooser and its place (the chooser, or the waiting text while
  // the user list reloads); null in an edit.
  CustomDropMenu* traineeChoice() const { return trainee_; }
  QStackedWidget* traineeStack() const { return traineeStack_; }
  // The product chooser and its place (the chooser, or "Loading items...").
  CustomDropMenuMulti* productChoice() const { return products_; }
  QStackedWidget* productStack() const { return productStack_; }
  CustomDropMenuMulti* kindChoice() const { return kinds_; }
  CustomDropMenuMulti* teamChoice() const { return team_; }
  CustomTextFormField* evaluationField() const { return evaluation_; }
  ButtonDownload* sendButton() const { return send_; }

 private:
  QWidget* productChooser(QWidget* parent);
  void addKindChooser(QVBoxLayout* column);
  void addTeamChooser(QVBoxLayout* column);

  std::shared_ptr<TrainingFormCon> controller_;
  CustomTextFormField* date_ = nullptr;
  QStackedWidget* traineeStack_ = nullptr;
  CustomDropMenu* trainee_ = nullptr;
  QStackedWidget* productStack_ = nullptr;
  CustomDropMenuMulti* products_ = nullptr;
  CustomDropMenuMulti* kinds_ = nullptr;
  CustomDropMenuMulti* team_ = nullptr;
  CustomTextFormField* evaluation_ = nullptr;
  ButtonDownload* send_ = nullptr;
};
