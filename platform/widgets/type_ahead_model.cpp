/*
 * Holds the items of one answer and makes the texts of a row from its item when asked. setItems()
 * replaces the whole list at once.
 */
#include "type_ahead_model.h"

TypeAheadModel::TypeAheadModel(RowOf rowOf, QObject* parent)
    : QAbstractListModel(parent), rowOf_(std::move(rowOf)) {}

void TypeAheadModel::setItems(QVariantList items) {
  // The reset makes an attached view drop its current row and selection, so new items start
  // without a highlight.
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

QVariant TypeAheadModel::itemAt(int row) const {
  return row >= 0 && row < items_.size() ? items_.at(row) : QVariant();
}

// A row out of range hands rowOf_ an invalid QVariant.
TypeAheadRow TypeAheadModel::rowAt(int row) const {
  const QVariant item = itemAt(row);
  return rowOf_ ? rowOf_(item) : TypeAheadRow{item.toString()};
}

int TypeAheadModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TypeAheadModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= items_.size()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return rowAt(index.row()).title;
    case kItemRole:
      return items_.at(index.row());
    default:
      return {};
  }
}
