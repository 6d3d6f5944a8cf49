#pragma once

#include <memory>

#include "state/screen.h"

class DataGrid;
class QStackedLayout;
class SurveyDataTable;
class SurveyDetailView;
class SurveyRowMenu;
class WaitingIndicator;

// The doctors of a region ("/table" {survey_region, zone}), titled with the
// region: the data grid with the hidden identifier and "Dr Name" frozen, a
// menu on a tapped row (Edit and Delete only where the user's zones cover
// the row's zone), and "Add new Doctor". While it loads or deletes, the whole
// body is the waiting indicator. Registers SurveyDetailView for its route;
// its arrow goes back.
class NewTable : public Screen {
  Q_OBJECT

 public:
  explicit NewTable(QWidget* parent = nullptr);

  void refresh() override;

  DataGrid* grid() const { return grid_; }
  WaitingIndicator* waiting() const { return waiting_; }
  // The row menu open now, or null.
  SurveyRowMenu* rowMenu() const;

 private:
  std::shared_ptr<SurveyDetailView> controller_;
  QStackedLayout* stack_ = nullptr;
  WaitingIndicator* waiting_ = nullptr;
  DataGrid* grid_ = nullptr;
};
