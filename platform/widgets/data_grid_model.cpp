/*
 * Presents a row source as a Qt table and lays a sortable order of rows over it. A view reads
 * through the sort model, which turns a shown row into a source row; the table then takes the text
 * from its source and the look from a cache that is filled row by row. Taking a new source resets
 * the table, and the sort model follows by going back to source order. A theme switch empties the
 * cache and travels up as a data change. Sorting reads the table's texts directly, so it works
 * over a DataGridModel and no other model.
 */
#include "data_grid_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "data_grid_dates.h"
#include "state/off_ui_thread.h"

namespace {

// A number cell's value; none for an empty text or one that is no number of the kind.
std::optional<qint64> integerOf(const QString& text) {
  bool ok = false;
  // A text such as "1.5", or a number too large for 64 bits, leaves `ok` false and sorts with the
  // empty cells.
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> decimalOf(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  // NaN is no value: it would make the order depend on where it stands.
  return ok && !std::isnan(value) ? std::optional<double>(value) : std::nullopt;
}

// Each row's value read from `column`.
template <class Value, class Read>
std::vector<std::optional<Value>> valuesOf(const DataGridModel& model, int column, Read read) {
  std::vector<std::optional<Value>> values;
  values.reserve(static_cast<std::size_t>(model.rowCount()));
  // The position in `values` is the source row number, which is how sortByValues looks a value up,
  // so a row without a value still needs its slot.
  for (int row = 0; row < model.rowCount(); ++row) {
    values.push_back(read(model.text(row, column)));
  }
  return values;
}

// Sorts `order` by the rows' `values`; a row without one comes before every value in either
// direction, so the rows to fill in stay at the top.
template <class Value>
void sortByValues(std::vector<int>& order,
                  const std::vector<std::optional<Value>>& values,
                  bool descending) {
  std::stable_sort(order.begin(), order.end(), [&values, descending](int a, int b) {
    const std::optional<Value>& first = values[static_cast<std::size_t>(a)];
    const std::optional<Value>& second = values[static_cast<std::size_t>(b)];
    // Tested before the direction is looked at, so descending does not move these rows to the end.
    // Two rows without a value compare as equal. Values 5, none, 7, 5 give the rows 1, 0, 3, 2
    // ascending and 1, 2, 0, 3 descending.
    if (!first || !second) {
      return !first && second;
    }
    // Descending swaps the operands instead of negating the result: a negated "less" would be true
    // for equal values, which std::stable_sort does not allow.
    return descending ? *second < *first : *first < *second;
  });
}

// The moments of a text column whose every cell that has a text is a date, or none: a column
// of dates orders by time however its texts are padded ("2026-12-5" after "2026-11-17"), with
// no word from its source.
std::optional<std::vector<std::optional<qint64>>> datesOf(const DataGridModel& model, int column) {
  std::vector<std::optional<qint64>> dates;
  dates.reserve(static_cast<std::size_t>(model.rowCount()));
  // Stays false for a column of blank cells, which then counts as text and not as dates.
  bool any = false;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString& text = model.text(row, column);
    std::optional<qint64> date;
    // A blank cell does not spoil a column of dates; it adds an empty entry, so that positions
    // keep matching rows.
    if (!text.trimmed().isEmpty()) {
      date = dataGridDateKey(text);
      if (!date) {
        // One text that is no date settles it for the whole column, since dates and other texts
        // have no common order.
        return std::nullopt;
      }
      any = true;
    }
    dates.push_back(date);
  }
  return any ? std::optional(std::move(dates)) : std::nullopt;
}

void sortByTexts(std::vector<int>& order, const DataGridModel& model, int column, bool descending) {
  std::stable_sort(order.begin(), order.end(), [&model, column, descending](int a, int b) {
    // The comparison is case-sensitive, so "Zebra" comes before "apple". Both directions test
    // strictly, which leaves equal texts in the order they had.
    const int compared = QString::compare(model.text(a, column), model.text(b, column));
    return descending ? compared > 0 : compared < 0;
  });
}

}  // namespace

DataGridModel::~DataGridModel() {
  // Moved, not copied: a copy would leave `source_` holding a reference that is dropped here along
  // with the members.
  releaseOffUiThread(std::move(source_));
}

void DataGridModel::setSource(std::shared_ptr<const DataGridRowSource> source,
                              const DataGridTheme& theme) {
  beginResetModel();
  source_ = std::move(source);
  theme_ = theme;
  // Needs the new `source_` in place, as the cache takes its size from it, and must run before
  // endResetModel, after which views read cells again.
  forgetStyles();
  endResetModel();
}

void DataGridModel::restyle(const DataGridTheme& theme) {
  theme_ = theme;
  forgetStyles();
  // Without a cell there is no valid corner index to report below.
  if (!source_ || source_->rowCount() == 0 || source_->columnCount() == 0) {
    return;
  }
  // Names the roles that are answered from the style cache; texts, alignments and tooltips do not
  // depend on the theme.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                   {Qt::ForegroundRole, kBoldRole, Qt::DecorationRole});
}

void DataGridModel::forgetStyles() {
  // Styling every row of a long table at once held the UI thread for tens of milliseconds;
  // the cells are styled as they are read instead.
  const std::size_t rows = source_ ? static_cast<std::size_t>(source_->rowCount()) : 0;
  const std::size_t cells = source_ ? rows * source_->columns().size() : 0;
  // One style per cell, row after row, and one flag per row. With 3 rows of 4 columns that is 12
  // styles and 3 flags, and row 2 owns the styles 8 to 11. Without a source both are empty.
  styles_.assign(cells, DataGridCellStyle{});
  styled_.assign(rows, false);
}

// Const because reading a cell triggers it; the cache it fills is mutable and has no lock, so
// reads must stay on one thread.
void DataGridModel::styleRow(int row) const {
  const std::size_t columns = source_->columns().size();
  const std::span<DataGridCellStyle> cells =
      std::span(styles_).subspan(static_cast<std::size_t>(row) * columns, columns);
  std::fill(cells.begin(), cells.end(), DataGridCellStyle{});
  source_->styleRow(row, theme_, cells);
  // Set last: if the source throws, the row still counts as unstyled and is tried again at the
  // next read.
  styled_[static_cast<std::size_t>(row)] = true;
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->columnCount();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
  // The row and column of a valid index are taken as in range; the lookups below do not check
  // them.
  if (!index.isValid() || !source_) {
    return {};
  }
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return source_->text(row, column);
    case Qt::ForegroundRole: {
      const QColor& color = style(row, column).color;
      // An empty answer makes the delegate fall back to the palette's text colour.
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case kBoldRole:
      return style(row, column).bold;
    case Qt::DecorationRole: {
      const QIcon& mark = style(row, column).mark;
      // The delegate draws a mark instead of the text whenever this answer is valid, so a null
      // icon must not be wrapped in a QVariant.
      return mark.isNull() ? QVariant() : QVariant(mark);
    }
    case Qt::TextAlignmentRole:
      return static_cast<int>(source_->columns()[column].alignment);
    case Qt::ToolTipRole: {
      // A tooltip shows markup as markup; the escaped text inside a paragraph shows as written.
      const QString tip = source_->toolTip(row, column);
      if (tip.isEmpty()) {
        return {};
      }
      return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(tip.toHtmlEscaped());
    }
    default:
      return {};
  }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Indexing the columns is unchecked, hence the range test on `section`.
  if (orientation != Qt::Horizontal || !source_ || section < 0 || section >= columnCount()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return source_->columns()[section].title;
  }
  return {};
}

DataGridSortModel::DataGridSortModel(QObject* parent) : QAbstractProxyModel(parent) {}

void DataGridSortModel::setSourceModel(QAbstractItemModel* source) {
  beginResetModel();
  // Connections left in place would let the former source reset this model or report changes for
  // rows it no longer shows.
  for (const QMetaObject::Connection& connection : connections_) {
    disconnect(connection);
  }
  connections_.clear();
  QAbstractProxyModel::setSourceModel(source);
  if (source) {
    // Resets and data changes are what DataGridModel signals, as its rows change only with its
    // source. If it began to insert or remove rows one at a time, those signals would have to be
    // followed here too.
    connections_ = {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                &DataGridSortModel::beginResetModel),
        connect(source, &QAbstractItemModel::modelReset, this,
                [this] {
                  // Runs once the source has its new row count and before this reset ends, so
                  // views never meet an order of the old length.
                  resetOrder();
                  endResetModel();
                }),
        connect(source, &QAbstractItemModel::dataChanged, this,
                &DataGridSortModel::forwardDataChanged),
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                &DataGridSortModel::headerDataChanged),
    };
  }
  resetOrder();
  endResetModel();
}

// Makes both maps the identity. It sends no signals, so callers wrap it in a model reset.
void DataGridSortModel::resetOrder() {
  const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
  toSource_.resize(static_cast<std::size_t>(rows));
  std::iota(toSource_.begin(), toSource_.end(), 0);
  fromSource_ = toSource_;
}

void DataGridSortModel::sort(int column, Qt::SortOrder order) {
  // The cast is unchecked and relies on setSourceModel having been given a DataGridModel.
  const auto* model = static_cast<const DataGridModel*>(sourceModel());
  if (!model) {
    return;
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Taken after the signal above, because views may create persistent indexes in answer to it, and
  // mapped to source rows while the old order still stands.
  const QModelIndexList persistent = persistentIndexList();
  QModelIndexList sources;
  sources.reserve(persistent.size());
  for (const QModelIndex& index : persistent) {
    sources << mapToSource(index);
  }
  // Starting from source order, not from the previous sort, is what lets the stable sort keep
  // equal rows in source order. A column out of range, such as -1, stops here.
  std::iota(toSource_.begin(), toSource_.end(), 0);
  // Also covers a table without a source: its column count is 0, so `source()` is not null inside.
  if (column >= 0 && column < model->columnCount()) {
    const bool descending = order == Qt::DescendingOrder;
    switch (model->source()->columns()[static_cast<std::size_t>(column)].kind) {
      case DataGridCellKind::text:
        if (const auto dates = datesOf(*model, column)) {
          sortByValues(toSource_, *dates, descending);
        } else {
          sortByTexts(toSource_, *model, column, descending);
        }
        break;
      case DataGridCellKind::integer:
        sortByValues(toSource_, valuesOf<qint64>(*model, column, &integerOf), descending);
        break;
      case DataGridCellKind::decimal:
        sortByValues(toSource_, valuesOf<double>(*model, column, &decimalOf), descending);
        break;
    }
  }
  // Inverts the order. If `toSource_` is 2, 0, 1, then `fromSource_` becomes 1, 2, 0. Each source
  // row occurs once, so no old entry survives.
  for (std::size_t shown = 0; shown < toSource_.size(); ++shown) {
    fromSource_[static_cast<std::size_t>(toSource_[shown])] = static_cast<int>(shown);
  }
  QModelIndexList moved;
  moved.reserve(sources.size());
  // Keeps the sequence of `persistent`, since changePersistentIndexList pairs the two lists by
  // position.
  for (const QModelIndex& index : sources) {
    moved << mapFromSource(index);
  }
  changePersistentIndexList(persistent, moved);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex DataGridSortModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
    return {};
  }
  return createIndex(row, column);
}

QModelIndex DataGridSortModel::parent(const QModelIndex&) const {
  return {};
}

int DataGridSortModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(toSource_.size());
}

int DataGridSortModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

QModelIndex DataGridSortModel::mapToSource(const QModelIndex& proxyIndex) const {
  if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.row() >= rowCount()) {
    return {};
  }
  return sourceModel()->index(toSource_[static_cast<std::size_t>(proxyIndex.row())],
                              proxyIndex.column());
}

QModelIndex DataGridSortModel::mapFromSource(const QModelIndex& sourceIndex) const {
  if (!sourceIndex.isValid() || sourceIndex.row() >= static_cast<int>(fromSource_.size())) {
    return {};
  }
  return index(fromSource_[static_cast<std::size_t>(sourceIndex.row())], sourceIndex.column());
}

QVariant DataGridSortModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Columns are not reordered, so a section needs no mapping and titles show even without rows.
  return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
}

void DataGridSortModel::forwardDataChanged(const QModelIndex& topLeft,
                                           const QModelIndex& bottomRight,
                                           const QList<int>& roles) {
  // The changed source rows may lie anywhere in the shown order.
  if (rowCount() == 0 || !topLeft.isValid() || !bottomRight.isValid()) {
    return;
  }
  // Source rows 3 and 4 may be shown as rows 0 and 9, so all shown rows are reported; the column
  // range carries over unchanged.
  emit dataChanged(index(0, topLeft.column()), index(rowCount() - 1, bottomRight.column()), roles);
}
