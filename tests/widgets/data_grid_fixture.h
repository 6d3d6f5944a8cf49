/*
 * Builds a grid from literal rows of text, shows it in a real window and gives tests the two
 * tables inside it to inspect and click. A test makes a source from named columns and texts, then
 * hands it with its settings to show(), which replaces the previous grid and returns after waiting
 * for the window to be exposed and running pending events. The accessors and click helpers work on
 * that current grid, so show() has to come first.
 */
#pragma once

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

#include "case_name.h"
#include "state/appearance.h"
#include "wait.h"
#include "widgets/data_grid.h"

// A source over plain rows of texts in column order. Cells whose text is "late" are red in the
// light theme and yellow in the dark one; every styling is counted.
class TableSource : public DataGridRowSource {
 public:
  TableSource(std::vector<DataGridColumn> columns, const std::vector<QStringList>& rows) {
    setColumns(columns);
    reserveRows(static_cast<int>(rows.size()));
    for (const QStringList& texts : rows) {
      std::vector<DataGridCell> cells;
      // A row shorter than the columns leaves the rest without a cell, and texts past the last
      // column are dropped: two texts over four columns add two cells.
      for (int i = 0; i < texts.size() && i < static_cast<int>(columns.size()); ++i) {
        cells.push_back({columns[i].name, texts[i]});
      }
      addRow(cells);
    }
  }

  void styleRow(int row,
                const DataGridTheme& theme,
                std::span<DataGridCellStyle> styles) const override {
    ++styled;
    for (int column = 0; column < columnCount(); ++column) {
      if (text(row, column) == QLatin1String("late")) {
        styles[column].color = theme.dark ? QColor(Qt::yellow) : QColor(Qt::red);
      }
    }
  }

  // Mutable because styleRow is const, yet the count has to grow with each call.
  mutable int styled = 0;
};

inline std::vector<DataGridColumn> namedColumns(const QStringList& names) {
  std::vector<DataGridColumn> columns;
  for (const QString& name : names) {
    columns.push_back({name, name.toUpper()});
  }
  return columns;
}

class DataGridTest : public ::testing::Test {
 protected:
  // The theme is kept in one shared instance, so a test that went dark would leave the next one
  // dark.
  void TearDown() override { Appearance::instance().setDark(false); }

  DataGrid* show(DataGridSettings settings,
                 std::shared_ptr<const DataGridRowSource> source,
                 QSize size = {640, 400}) {
    grid_ = std::make_unique<DataGrid>(std::move(settings));
    grid_->setSource(std::move(source));
    grid_->resize(size);
    grid_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(grid_.get()));
    QCoreApplication::processEvents();
    return grid_.get();
  }

  QTableView* view() const { return grid_->tableView(); }
  QTableView* frozen() const { return grid_->frozenView(); }

  QPoint cellCentre(QTableView* table, int shownRow, int column) const {
    return table->visualRect(table->model()->index(shownRow, column)).center();
  }
  void tapCell(QTableView* table, int shownRow, int column) {
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellCentre(table, shownRow, column));
  }
  void tapHeader(QTableView* table, int column) {
    QHeaderView* header = table->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  std::unique_ptr<DataGrid> grid_;
};
