#pragma once

#include <QAbstractItemDelegate>
#include <QHeaderView>

#include "data_grid_style.h"

// Draws a grid's cells: the stored text as plain text, word-wrapped, in the stored colour and
// weight, a translucent highlight on the selected row and the line under each row. Reads only
// what the model stores. UI thread only.
class DataGridDelegate : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  DataGridDelegate(DataGridStyle style, QObject* parent);

  void paint(QPainter* painter,
             const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // Row heights and column widths are fitted by the grid; this is a fallback only.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  DataGridStyle style_;
};

// A grid's column header: bold plain-text titles, the sort arrow of the sorted column and the
// line under the header; no lines between the titles.
class DataGridHeader : public QHeaderView {
  Q_OBJECT

 public:
  // Room a title keeps for the sort arrow.
  static constexpr int kArrowSpace = 14;

  DataGridHeader(DataGridStyle style, QWidget* parent);

  QFont titleFont() const;
  int fittedHeight() const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  DataGridStyle style_;
};
