#pragma once

#include <memory>

#include "state/screen.h"

class CustomFloatingButton;
class FieldByNameCon;
class HandlingWidget;
class SurveyCardList;

// "Field Report" ("/FieldByNameView"): one card per author of field reports,
// in answer order; a tap opens the author's reports. For MSL users the add
// button opens the empty form. Registers FieldByNameCon for its route.
class FieldByNameView : public Screen {
  Q_OBJECT

 public:
  explicit FieldByNameView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FieldByNameCon>& controller() const { return controller_; }
  HandlingWidget* handling() const { return handling_; }
  SurveyCardList* authors() const { return authors_; }
  // The add button, null when the rule hid it.
  CustomFloatingButton* addButton() const { return add_; }

 private:
  std::shared_ptr<FieldByNameCon> controller_;
  HandlingWidget* handling_ = nullptr;
  SurveyCardList* authors_ = nullptr;
  CustomFloatingButton* add_ = nullptr;
};
