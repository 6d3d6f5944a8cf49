#include "data_grid_source.h"

#include <QFontMetrics>

#include "data_grid_fitting.h"

DataGridRowSource::~DataGridRowSource() = default;

int DataGridRowSource::columnIndex(const QString& name) const {
  return columnByName_.value(name, -1);
}

QString DataGridRowSource::cellText(int row, const QString& name) const {
  const int column = columnIndex(name);
  if (column < 0 || row < 0 || row >= rows_) {
    return {};
  }
  return text(row, column);
}

QString DataGridRowSource::toolTip(int row, int column) const {
  if (toolTips_.isEmpty()) {
    return {};
  }
  return toolTips_.value(static_cast<qsizetype>(row) * columnCount() + column);
}

void DataGridRowSource::measureTexts(const QFont& font) {
  const QFontMetrics metrics(font);
  QHash<QString, int> known;  // texts repeat down a column
  // Hidden columns are never fitted: their texts (identifiers, unique a row) are not measured.
  widths_.assign(texts_.size(), 0);
  const std::size_t columns = columns_.size();
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (!columns_[i % columns].shown) {
      continue;
    }
    const QString& text = texts_[i];
    auto found = known.constFind(text);
    if (found == known.cend()) {
      found = known.insert(text, dataGridTextWidth(metrics, text));
    }
    widths_[i] = *found;
  }
  measuredFont_ = font.key();
}

void DataGridRowSource::styleRow(int, const DataGridTheme&, std::span<DataGridCellStyle>) const {}

void DataGridRowSource::setColumns(std::vector<DataGridColumn> columns) {
  columns_ = std::move(columns);
  columnByName_.clear();
  for (int i = 0; i < columnCount(); ++i) {
    columnByName_.insert(columns_[i].name, i);
  }
  texts_.clear();
  toolTips_.clear();
  rows_ = 0;
  measuredFont_.clear();
  widths_.clear();
}

void DataGridRowSource::reserveRows(int rows) {
  texts_.reserve(static_cast<std::size_t>(rows) * columns_.size());
}

void DataGridRowSource::addRow(const std::vector<DataGridCell>& cells) {
  const std::size_t start = texts_.size();
  texts_.resize(start + columns_.size());
  // A row added after measuring is measured by the grid.
  measuredFont_.clear();
  widths_.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const DataGridCell& cell = cells[i];
    // Sources usually list their cells in column order; the lookup is for the others.
    const int column = i < columns_.size() && QAnyStringView(columns_[i].name) == cell.name
                           ? static_cast<int>(i)
                           : columnByName_.value(cell.name.toString(), -1);
    if (column < 0) {
      continue;
    }
    texts_[start + column] = cell.text;
    if (!cell.toolTip.isEmpty()) {
      toolTips_.insert(static_cast<qsizetype>(start) + column, cell.toolTip);
    }
  }
  ++rows_;
}
