#include "drop_down_model.h"

#include <utility>

void DropDownModel::setItems(QVariantList items, QStringList texts) {
  beginResetModel();
  items_ = std::move(items);
  texts_ = std::move(texts);
  folded_.clear();
  checked_.clear();
  visible_.clear();
  endResetModel();
  const QString filter = std::exchange(filter_, QString());
  applyFilter(filter);
}

void DropDownModel::applyFilter(const QString& filter) {
  const QString wanted = filter.toCaseFolded();
  const bool narrowing = !filter_.isEmpty() && wanted.contains(filter_.toCaseFolded());
  if (!wanted.isEmpty() && folded_.size() != texts_.size()) {
    // Folded at the first keystroke, not at the opening.
    folded_.reserve(texts_.size());
    for (const QString& text : std::as_const(texts_)) {
      folded_ << text.toCaseFolded();
    }
  }
  std::vector<int> kept;
  kept.reserve(narrowing ? visible_.size() : static_cast<std::size_t>(texts_.size()));
  const auto keep = [&](int i) {
    if (wanted.isEmpty() || folded_.at(i).contains(wanted)) {
      kept.push_back(i);
    }
  };
  if (narrowing) {
    for (const int i : visible_) {
      keep(i);
    }
  } else {
    for (int i = 0; i < texts_.size(); ++i) {
      keep(i);
    }
  }
  beginResetModel();
  filter_ = filter;
  visible_ = std::move(kept);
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
