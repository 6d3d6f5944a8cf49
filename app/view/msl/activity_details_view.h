#pragma once

#include <memory>

#include "state/screen.h"

class ActivityDetailsCon;
class CustomFloatingButton;
class DataGrid;
class HandlingWidget;

// "Activity Details" ("/ActivityDetailsView"): every activity in the data
// grid with the totals line; the author's own rows open the row menu (edit,
// delete); for MSL users the add button. Registers ActivityDetailsCon for its
// route.
class ActivityDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit ActivityDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<ActivityDetailsCon>& controller() const { return controller_; }
  DataGrid* grid() const { return grid_; }
  HandlingWidget* handling() const { return handling_; }
  // The add button, null when the rule hid it.
  CustomFloatingButton* addButton() const { return add_; }

 private:
  void openRowMenu(int row, QPoint globalPosition);

  std::shared_ptr<ActivityDetailsCon> controller_;
  HandlingWidget* handling_ = nullptr;
  DataGrid* grid_ = nullptr;
  CustomFloatingButton* add_ = nullptr;
};
