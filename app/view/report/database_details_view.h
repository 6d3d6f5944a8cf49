#pragma once

#include <memory>

#include "state/screen.h"

class CustomDropMenu;
class CustomFloatingButton;
class DataGrid;
class DatabaseByDateTable;
class DatabaseRowMenu;
class HandlingWidget;
class MrDailyreportByDateCon;
class QLabel;

// "/DatabaseDetailsView" {id?, name?}: one representative's reports of one
// month in the data grid, late entries coloured, with the month choice, the
// row menu and, for representatives, "Add new call". Registers
// MrDailyreportByDateCon for its route.
class DatabaseDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit DatabaseDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<MrDailyreportByDateCon>& controller() const { return controller_; }
  DataGrid* grid() const { return grid_; }
  CustomDropMenu* monthChoice() const { return month_; }
  HandlingWidget* handling() const { return handling_; }
  // The row menu open now, or null.
  DatabaseRowMenu* rowMenu() const;

 private:
  void openRowMenu(int row, QPoint globalPosition);
  void chooseEntry(const QString& value, std::shared_ptr<const DatabaseByDateTable> rows, int row);

  std::shared_ptr<MrDailyreportByDateCon> controller_;
  QLabel* changeDate_ = nullptr;
  CustomDropMenu* month_ = nullptr;
  HandlingWidget* handling_ = nullptr;
  DataGrid* grid_ = nullptr;
  CustomFloatingButton* addCall_ = nullptr;
};
