#include "data_grid_source.h"

#include <QFontMetrics>
#include <vector>

#include "data_grid_fitting.h"
#include "state/in_parts.h"

namespace {

constexpr std::size_t kTextsPerPart = 256;

}  // namespace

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
  // Each text once (texts repeat down a column); hidden columns are never fitted, so their
  // texts (identifiers, unique a row) are not measured.
  QHash<QString, int> index;
  std::vector<const QString*> unique;
  std::vector<int> cellText(texts_.size(), -1);
  const std::size_t columns = columns_.size();
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (!columns_[i % columns].shown) {
      continue;
    }
    auto found = index.constFind(texts_[i]);
    if (found == index.cend()) {
      found = index.insert(texts_[i], static_cast<int>(unique.size()));
      unique.push_back(&texts_[i]);
    }
    cellText[i] = *found;
  }
  // Shaping the texts is the long part: it is shared out between a few threads, each with its
  // own metrics.
  std::vector<int> measured(unique.size(), 0);
  inParts(unique.size(), kTextsPerPart, [&](std::size_t first, std::size_t end) {
    const QFontMetrics metrics(font);
    for (std::size_t i = first; i < end; ++i) {
      measured[i] = dataGridTextWidth(metrics, *unique[i]);
    }
  });
  widths_.assign(texts_.size(), 0);
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (cellText[i] >= 0) {
      widths_[i] = measured[static_cast<std::size_t>(cellText[i])];
    }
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

void DataGridRowSource::addRow(std::vector<DataGridCell> cells) {
  const std::size_t start = texts_.size();
  texts_.resize(start + columns_.size());
  // A row added after measuring is measured by the grid.
  measuredFont_.clear();
  widths_.clear();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    DataGridCell& cell = cells[i];
    // Sources usually list their cells in column order; the lookup is for the others.
    const int column = i < columns_.size() && QAnyStringView(columns_[i].name) == cell.name
                           ? static_cast<int>(i)
                           : columnByName_.value(cell.name.toString(), -1);
    if (column < 0) {
      continue;
    }
    texts_[start + column] = std::move(cell.text);
    if (!cell.toolTip.isEmpty()) {
      toolTips_.insert(static_cast<qsizetype>(start) + column, cell.toolTip);
    }
  }
  ++rows_;
}
