#pragma once

#include <memory>

#include "state/screen.h"

class CustomDropMenu;
class DataGrid;
class FieldDetailsCon;
class HandlingWidget;
class MslGroupChooser;

// One author's field reports ("/FieldDetailsView", titled with the argument
// "name"): the date chooser above the data grid of one date's reports; the
// author's own rows open the row menu (edit, delete). Registers
// FieldDetailsCon for its route.
class FieldDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit FieldDetailsView(QWidget* parent = nullptr);

  void refresh() override;

  const std::shared_ptr<FieldDetailsCon>& controller() const { return controller_; }
  DataGrid* grid() const { return grid_; }
  CustomDropMenu* dateChoice() const { return date_; }
  HandlingWidget* handling() const { return handling_; }

 private:
  QWidget* chooserRow();
  void openRowMenu(int row, QPoint globalPosition);

  std::shared_ptr<FieldDetailsCon> controller_;
  MslGroupChooser* chooser_ = nullptr;
  CustomDropMenu* date_ = nullptr;
  HandlingWidget* handling_ = nullptr;
  DataGrid* grid_ = nullptr;
};
