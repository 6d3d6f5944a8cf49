#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QVariant>
#include <vector>

// The choices of a drop-down list: every item with its text, the rows that
// the current filter keeps, and (for multiple choice) which items are ticked.
class DropDownModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kCheckedRole = Qt::UserRole + 1;
  static constexpr int kItemRole = Qt::UserRole + 2;

  using QAbstractListModel::QAbstractListModel;

  void setItems(QVariantList items, QStringList texts);
  // Keeps the items whose text contains `filter`, ignoring case; the empty
  // filter keeps all. A filter that extends the current one looks only
  // through the rows it kept.
  void applyFilter(const QString& filter);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int itemCount() const { return static_cast<int>(items_.size()); }
  const QVariantList& items() const { return items_; }
  QString filter() const { return filter_; }
  // The item shown in `row`.
  QVariant itemAt(int row) const;
  int itemIndexAt(int row) const { return visible_[row]; }

  void setChecked(const QVariantList& checked);
  void toggle(int row);
  bool isChecked(int itemIndex) const { return checked_.contains(itemIndex); }
  // The ticked items in list order.
  QVariantList checkedItems() const;

 private:
  QVariantList items_{};
  QStringList texts_{};
  // The texts case-folded once, so a keystroke compares plainly.
  QStringList folded_{};
  std::vector<int> visible_{};
  QSet<int> checked_{};
  QString filter_{};
};
