#pragma once

// Taps on a data grid as a mouse makes them, and what the grid shows.
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTest>

#include "widgets/data_grid.h"

// A click in the middle of the cell at `shownRow` (in the grid's current
// order) and `column`, scrolled into view first.
inline void tapGridCell(DataGrid* grid, int shownRow, int column) {
  QTableView* table = grid->tableView();
  const QModelIndex index = table->model()->index(shownRow, column);
  table->scrollTo(index);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// A click on the header of `column`.
inline void tapGridHeader(DataGrid* grid, int column) {
  QHeaderView* header = grid->tableView()->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The texts of one cell of every shown row, in the shown order.
inline QStringList shownCells(const DataGrid* grid, const char* cell) {
  QStringList texts;
  for (int shown = 0; shown < grid->source()->rowCount(); ++shown) {
    texts << grid->source()->cellText(grid->sourceRow(shown), cell);
  }
  return texts;
}
