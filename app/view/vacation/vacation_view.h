#pragma once

#include <QPoint>
#include <memory>

#include "state/screen.h"

class DataGrid;
class HandlingWidget;
class QMenu;
class VacationViewcon;

// The leave list ("/vacationview"): the status view around the leave grid
// and "Add new vacation". A tap on a row offers "Approve" and "Refuse" to
// every role but "0"; a tap on a status mark names the status. Registers
// VacationViewcon for its route; its bar and back lead home.
class VacationView : public Screen {
  Q_OBJECT

 public:
  explicit VacationView(QWidget* parent = nullptr);

  void refresh() override;

  DataGrid* grid() const { return grid_; }
  HandlingWidget* body() const { return body_; }
  // The decision menu open now, or null.
  QMenu* decisionMenu() const;

 private:
  void onCellTapped(int row, int column, QPoint at);

  std::shared_ptr<VacationViewcon> controller_;
  HandlingWidget* body_ = nullptr;
  DataGrid* grid_ = nullptr;
};
