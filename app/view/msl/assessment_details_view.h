#pragma once

#include <memory>

#include "state/screen.h"

class AssessmentDetailsCon;
class CustomDropMenu;
class CustomFloatingButton;
class DataGrid;
class HandlingWidget;
class MslGroupChooser;

// "Assessment" ("/AssessmentDetailsView"): the assessments of one quartile in
// the data grid under the quartile chooser; for MSL users the row menu (edit,
// delete) and the add button. Registers AssessmentDetailsCon for its route.
class AssessmentDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit AssessmentDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<AssessmentDetailsCon>& controller() const { return controller_; }
  DataGrid* grid() const { return grid_; }
  CustomDropMenu* quartileChoice() const { return quartile_; }
  HandlingWidget* handling() const { return handling_; }
  // The add button, null when the rule hid it.
  CustomFloatingButton* addButton() const { return add_; }

 private:
  QWidget* chooserRow();
  void openRowMenu(int row, QPoint globalPosition);

  std::shared_ptr<AssessmentDetailsCon> controller_;
  MslGroupChooser* chooser_ = nullptr;
  CustomDropMenu* quartile_ = nullptr;
  HandlingWidget* handling_ = nullptr;
  DataGrid* grid_ = nullptr;
  CustomFloatingButton* add_ = nullptr;
};
