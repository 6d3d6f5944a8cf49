#pragma once

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "data_grid_source.h"

// The table a data grid shows: the texts of its source and the cell styles for the theme. A row is
// styled when it is first read for the theme and kept, so taking a long source or a theme switch
// costs nothing per row up front, and a paint styles at most the rows it shows for the first
// time. Keeps the source alive while it shows it. UI thread only.
class DataGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Whether a cell's text is bold (bool).
  static constexpr int kBoldRole = Qt::UserRole + 1;
  // The side of a cell's mark, in logical pixels.
  static constexpr int kMarkSize = 22;

  using QAbstractTableModel::QAbstractTableModel;
  ~DataGridModel() override;

  // Shows `source` (null: nothing), styled for `theme`.
  void setSource(std::shared_ptr<const DataGridRowSource> source, const DataGridTheme& theme);
  // Styles the cells again for `theme` and tells the views.
  void restyle(const DataGridTheme& theme);

  const DataGridRowSource* source() const { return source_.get(); }
  const QString& text(int row, int column) const { return source_->text(row, column); }
  const DataGridCellStyle& style(int row, int column) const {
    const std::size_t columns = source_->columns().size();
    if (!styled_[static_cast<std::size_t>(row)]) {
      styleRow(row);
    }
    return styles_[static_cast<std::size_t>(row) * columns + column];
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void forgetStyles();
  void styleRow(int row) const;

  std::shared_ptr<const DataGridRowSource> source_{};
  DataGridTheme theme_{};
  mutable std::vector<DataGridCellStyle> styles_{};
  mutable std::vector<bool> styled_{};  // per row, for theme_
};

// Orders a grid's rows by one column as its kind says: a text column by the plain texts (code unit
// order, so "10 times" comes before "2 times"), or by time when every cell of it that has a text
// is a date or date-time (data_grid_dates.h), a number column by the cells' numbers; cells
// without a number or date first. Rows that compare equal keep their source order, descending too.
// A row permutation over a DataGridModel, sorted straight from the stored texts (numbers are read
// once per sort): no index or QVariant per comparison. A source reset shows the rows in source
// order again. UI thread only.
class DataGridSortModel : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit DataGridSortModel(QObject* parent = nullptr);

  // Takes a DataGridModel.
  void setSourceModel(QAbstractItemModel* source) override;
  // Column -1: the source order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
  QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void resetOrder();
  void forwardDataChanged(const QModelIndex& topLeft,
                          const QModelIndex& bottomRight,
                          const QList<int>& roles);

  std::vector<int> toSource_;    // per shown row
  std::vector<int> fromSource_;  // per source row
  std::vector<QMetaObject::Connection> connections_;
};
