#include "drop_down_model.h"

void DropDownModel::setItems(QVariantList items, QStringList texts) {
  beginResetModel();
  items_ = std::move(items);
  texts_ = std::move(texts);
  checked_.clear();
  endResetModel();
  applyFilter(filter_);
}

void DropDownModel::applyFilter(const QString& filter) {
  beginResetModel();
  filter_ = filter;
  visible_.clear();
  visible_.reserve(texts_.size());
  for (int i = 0; i < texts_.size(); ++i) {
    if (filter.isEmpty() || texts_.at(i).contains(filter, Qt::CaseInsensitive)) {
      visible_.push_back(i);
    }
  }
  endResetModel();
}

int DropDownModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

QVariant DropDownModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(visible_.size())) {
    return {};
  }
  const int item = visible_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return texts_.at(item);
    case kCheckedRole:
      return checked_.contains(item);
    case kItemRole:
      return items_.at(item);
    default:
      return {};
  }
}

QVariant DropDownModel::itemAt(int row) const {
  return row >= 0 && row < static_cast<int>(visible_.size()) ? items_.at(visible_[row])
                                                             : QVariant();
}

void DropDownModel::setChecked(const QVariantList& checked) {
  checked_.clear();
  for (const QVariant& item : checked) {
    const qsizetype at = items_.indexOf(item);
    if (at >= 0) {
      checked_.insert(static_cast<int>(at));
    }
  }
  if (!visible_.empty()) {
    emit dataChanged(index(0), index(static_cast<int>(visible_.size()) - 1), {kCheckedRole});
  }
}

void DropDownModel::toggle(int row) {
  if (row < 0 || row >= static_cast<int>(visible_.size())) {
    return;
  }
  const int item = visible_[row];
  if (!checked_.remove(item)) {
    checked_.insert(item);
  }
  emit dataChanged(index(row), index(row), {kCheckedRole});
}

QVariantList DropDownModel::checkedItems() const {
  QVariantList result;
  for (int i = 0; i < items_.size(); ++i) {
    if (checked_.contains(i)) {
      result << items_.at(i);
    }
  }
  return result;
}
