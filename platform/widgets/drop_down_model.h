#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QVariant>
#include <functional>
#include <string>
#include <vector>

// The choices of a drop-down list: every item with its text, the rows that
// the current filter keeps, and (for multiple choice) which items are ticked.
// An item's text is asked for only when the item is shown, and for every item
// once, at the first filter or tick: an opening costs the same for 20 items
// as for 20,000. UI thread only.
class DropDownModel : public QAbstractListModel {
  Q_OBJECT

 public:
  static constexpr int kCheckedRole = Qt::UserRole + 1;
  static constexpr int kItemRole = Qt::UserRole + 2;
  using TextOf = std::function<QString(const QVariant&)>;

  using QAbstractListModel::QAbstractListModel;

  // `textOf` gives an item's text (QVariant::toString when empty).
  void setItems(QVariantList items, TextOf textOf = {});
  // Keeps the items whose text contains `filter`, ignoring case; the empty
  // filter keeps all. A filter that extends the current one looks only
  // through the rows it kept.
  void applyFilter(const QString& filter);

  // Folds the texts of the items not folded yet for about `budgetNs`, so
  // that the first filter finds them ready; true once every text is folded.
  bool foldSome(qint64 budgetNs);

  // Without the checks of the base class: the list asks for the index of
  // every row at each of its layouts.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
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
  QString textOf(const QVariant& item) const;
  // The folded text of item `i`, a view into `folded_`.
  QStringView foldedAt(int i) const;
  // Every item's text case-folded once, end to end in one string.
  void foldTexts() { foldSome(-1); }
  bool folded() const { return starts_.size() == static_cast<std::size_t>(items_.size()) + 1; }
  std::vector<int> matching(QStringView wanted) const;

  QVariantList items_{};
  TextOf textOf_{};
  // One string for all the folded texts (no allocation per item), item `i`
  // from starts_[i] to starts_[i + 1]; filled from the first item on.
  std::u16string folded_{};
  std::vector<qsizetype> starts_{};
  std::vector<int> visible_{};
  QSet<int> checked_{};
  QString filter_{};
};
