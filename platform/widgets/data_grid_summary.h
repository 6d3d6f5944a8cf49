#pragma once

#include <QString>
#include <vector>

class DataGridRowSource;

enum class DataGridSummaryKind {
  count,  // the number of rows
  sum,    // the sum of the column's numbers
};

// One placeholder of a summary title: {name} becomes the count or the sum over `column`.
struct DataGridSummaryColumn {
  QString name;
  QString column;
  DataGridSummaryKind kind = DataGridSummaryKind::count;
  // What a sum over no rows shows.
  QString emptySum{};
};

// A summary line at the bottom of a grid, such as "Search results: {count} doctors".
struct DataGridSummaryRow {
  QString title;
  std::vector<DataGridSummaryColumn> columns{};
};

// `row`'s title with each {name} filled in over every row of `source`, counts and sums as plain
// decimal integers. With no rows a count is "0" and a sum its `emptySum` (the empty text unless
// given); a cell whose text is no number adds nothing to a sum.
QString dataGridSummaryText(const DataGridSummaryRow& row, const DataGridRowSource* source);
