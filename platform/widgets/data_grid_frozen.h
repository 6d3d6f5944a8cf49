#pragma once

#include <QObject>
#include <utility>
#include <vector>

#include "data_grid_style.h"

class DataGridTableView;
class QWidget;

// Keeps a grid's frozen view laid over the leading columns of its main view: the two share the
// model and the selection, scroll vertically in step, have the same row heights and share the
// widths of the frozen columns; the rest of the columns scroll under the frozen ones. Both views
// belong to the grid, which owns this link too (Qt parent). UI thread only.
class DataGridFrozenLink : public QObject {
  Q_OBJECT

 public:
  // `frozen` must be a child of `main`; `count` leading columns, hidden ones included, stay.
  DataGridFrozenLink(DataGridTableView* main,
                     DataGridTableView* frozen,
                     int count,
                     const DataGridStyle& style,
                     QObject* parent);

  int count() const { return count_; }
  // Shows the columns of `shown` (one flag per column) in the main view and the frozen ones of
  // them in the frozen view.
  void showColumns(const std::vector<bool>& shown);
  // Sets (row, height) pairs of shown rows in both views at once.
  void setRowHeights(const std::vector<std::pair<int, int>>& heights);
  // Lays the frozen view over the main view's leading columns again.
  void relayout();

 private:
  void copyWidth(DataGridTableView* to, int column, int width);

  DataGridTableView* main_;
  DataGridTableView* frozen_;
  QWidget* divider_;
  int count_;
};
