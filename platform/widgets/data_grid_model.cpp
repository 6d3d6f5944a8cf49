#include "data_grid_model.h"

void DataGridModel::setSource(std::shared_ptr<const DataGridRowSource> source,
                              const DataGridTheme& theme) {
  beginResetModel();
  source_ = std::move(source);
  computeStyles(theme);
  endResetModel();
}

void DataGridModel::restyle(const DataGridTheme& theme) {
  if (!source_ || source_->rowCount() == 0 || source_->columnCount() == 0) {
    return;
  }
  computeStyles(theme);
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                   {Qt::ForegroundRole, kBoldRole, Qt::DecorationRole});
}

void DataGridModel::computeStyles(const DataGridTheme& theme) {
  styles_.clear();
  if (!source_) {
    return;
  }
  const std::size_t columns = source_->columns().size();
  styles_.resize(static_cast<std::size_t>(source_->rowCount()) * columns);
  for (int row = 0; row < source_->rowCount(); ++row) {
    source_->styleRow(row, theme,
                      std::span(styles_).subspan(static_cast<std::size_t>(row) * columns, columns));
  }
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !source_ ? 0 : source_->columnCount();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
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
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case kBoldRole:
      return style(row, column).bold;
    case Qt::DecorationRole: {
      const QIcon& mark = style(row, column).mark;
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
  if (orientation != Qt::Horizontal || !source_ || section < 0 || section >= columnCount()) {
    return {};
  }
  if (role == Qt::DisplayRole) {
    return source_->columns()[section].title;
  }
  return {};
}

DataGridSortModel::DataGridSortModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // The rows of a source never change; each new table is a reset.
  setDynamicSortFilter(false);
}

bool DataGridSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  // Straight from the stored texts: no QVariant per comparison.
  const auto* model = static_cast<const DataGridModel*>(sourceModel());
  return QString::compare(model->text(left.row(), left.column()),
                          model->text(right.row(), right.column())) < 0;
}
