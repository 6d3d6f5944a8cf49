#pragma once

#include <memory>

#include "state/screen.h"

class CustomFloatingButton;
class CustomTextFormField;
class HandlingWidget;
class QStackedWidget;
class SurveyList;
class TrainingDataCon;

// "Training" ("/TrainingDataView"): the trainees, one card each, searched by
// name; a card opens the trainee's summary. For MSL staff the add button
// opens the training form. Registers TrainingDataCon for its route.
class TrainingDataView : public Screen {
  Q_OBJECT

 public:
  explicit TrainingDataView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<TrainingDataCon>& controller() const { return controller_; }
  HandlingWidget* handling() const { return handling_; }
  CustomTextFormField* searchField() const { return search_; }
  SurveyList* list() const { return list_; }
  // The no-data picture stands in place of the cards while none is shown.
  bool showsNoTrainee() const;
  // The add button, null when the rule hid it.
  CustomFloatingButton* addButton() const { return add_; }

 private:
  QWidget* searchWithClear(QWidget* parent);

  std::shared_ptr<TrainingDataCon> controller_;
  HandlingWidget* handling_ = nullptr;
  CustomTextFormField* search_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  SurveyList* list_ = nullptr;
  CustomFloatingButton* add_ = nullptr;
};
