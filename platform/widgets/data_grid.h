#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "data_grid_source.h"
#include "data_grid_style.h"
#include "data_grid_summary.h"

class DataGridFitter;
class DataGridFrozenLink;
class DataGridModel;
class DataGridSortModel;
class DataGridTableView;
class QTableView;

// How a grid fits its column widths to the cells' texts.
enum class DataGridWidthMode {
  allRows,     // over every row of the source
  rowsInView,  // over the rows in view when the source is set (and as more come into view by
               // a taller grid); for large tables
};

// What a grid does, fixed when it is made.
struct DataGridSettings {
  // Leading columns, hidden ones included, that stay in place while the grid scrolls sideways.
  int frozenColumns = 0;
  DataGridWidthMode widthMode = DataGridWidthMode::allRows;
  // Fitted widths stop here and longer texts wrap, the row growing to the tallest cell;
  // 0: no limit. A column's own fixed width is kept as it is.
  int maxColumnWidth = 400;
  bool resizableColumns = false;
  // A tap on a header sorts by that column, ascending, then descending on the next tap, and so
  // on; one column at a time.
  bool sortable = true;
  // Summary lines at the bottom, in order.
  std::vector<DataGridSummaryRow> summaryRows{};
  // Shown in the rows' place, under the header and over the summary lines, while the grid has
  // no rows (a screen's empty-data picture), so that an empty grid is no blank page; none when
  // empty. Built once, with the grid as its parent.
  std::function<QWidget*(QWidget* parent)> emptyView{};
  DataGridStyle style{};
};

// The data grid: a table over a row source with hidden and frozen leading columns, a one-column
// sort by header tap, fitted column widths and row heights, horizontal lines, single-row
// selection moved by the keyboard, summary lines at the bottom and a signal for a tap on a cell.
// Texts show as plain text. The cells' colours come from the source, which styles them when the
// grid takes it and after each theme switch; the grid's own colours follow the palette.
//
// A widget owned by its Qt parent; it keeps the source it shows alive. UI thread only.
class DataGrid : public QWidget {
  Q_OBJECT

 public:
  explicit DataGrid(DataGridSettings settings = {}, QWidget* parent = nullptr);
  ~DataGrid() override;

  // Shows `source` (null: an empty grid) in source order, unsorted, with fitted widths and
  // heights and its summary lines.
  void setSource(std::shared_ptr<const DataGridRowSource> source);
  const DataGridRowSource* source() const;
  const DataGridSettings& settings() const { return settings_; }

  // What a tap on `column`'s header does.
  void sortByHeader(int column);
  // The sorted column (-1: source order) and its order.
  int sortColumn() const { return sortColumn_; }
  Qt::SortOrder sortOrder() const { return sortOrder_; }

  // The source row shown at `shownRow` in the current order (-1 outside).
  int sourceRow(int shownRow) const;
  // The source row of the selected row, or -1.
  int selectedSourceRow() const;
  // The text of summary line `index` as shown.
  QString summaryText(int index) const;

  QTableView* tableView() const;
  // The view of the frozen columns laid over the table's leading ones.
  QTableView* frozenView() const;
  QWidget* summaryLine(int index) const;
  // What shows in the rows' place while there are none (null without one).
  QWidget* emptyView() const { return empty_; }

 signals:
  // A tap on a data cell: the row's index in the source, whatever the sort, the cell's column
  // and the tap's global position. Taps on the header or a summary line send nothing.
  void cellTapped(int sourceRow, int column, QPoint globalPosition);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DataGridTheme theme() const;
  void onThemeChanged();
  void onSectionResized(int column, int oldWidth, int width);
  void onViewChanged();
  void onTapped(const QModelIndex& index, QPoint globalPosition);
  void applyColumns();
  std::vector<int> rowsInView() const;
  int rowsInViewCount() const;
  void fitColumns();
  std::vector<int> shownWidths() const;
  // Fits the heights of the shown rows [first, last) not fitted yet.
  void fitRowHeights(int first, int last);
  void fitHeightsInView();
  void refitHeights();
  void updateSummaries();
  void placeEmptyView();

  DataGridSettings settings_;
  DataGridModel* model_;
  DataGridSortModel* proxy_;
  DataGridTableView* view_;
  DataGridTableView* frozen_;
  DataGridFrozenLink* link_;
  std::unique_ptr<DataGridFitter> fitter_;
  std::vector<QWidget*> summaries_{};
  QWidget* empty_ = nullptr;
  std::vector<bool> heightFitted_{};  // per source row
  std::vector<bool> userSized_{};     // per column: widened or narrowed by hand
  int fittedRows_ = 0;                // how many rows in view the widths were fitted over
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  bool applyingWidths_ = false;
  bool fittingHeights_ = false;
  QTimer refitHeights_{};
};
