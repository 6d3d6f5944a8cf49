/*
 * Breaks the visible items into rows and either measures those rows or places the items in them.
 * Qt asks heightForWidth() for the height at a width and hands the final rectangle to
 * setGeometry(); both go through arrange(), so the height reported matches the rows placed at that
 * width. The spacing setters invalidate the layout so that Qt asks again.
 */
#include "flow_layout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : ItemListLayout(parent), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

void FlowLayout::setSpacing(int spacing) {
  hSpacing_ = vSpacing_ = spacing;
  invalidate();
}

void FlowLayout::setHorizontalSpacing(int spacing) {
  hSpacing_ = spacing;
  invalidate();
}

void FlowLayout::setVerticalSpacing(int spacing) {
  vSpacing_ = spacing;
  invalidate();
}

int FlowLayout::heightForWidth(int width) const {
  // A height of 0 is enough, since arrange() takes only the top edge and the width from the
  // rectangle.
  return arrange(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::minimumSize() const {
  return largestTile(&QLayoutItem::minimumSize);
}

QSize FlowLayout::sizeHint() const {
  // The widest tile: the layout takes the width it is given and grows downwards.
  return largestTile(&QLayoutItem::sizeHint);
}

QSize FlowLayout::largestTile(QSize (QLayoutItem::*size)() const) const {
  QSize largest;
  for (const QLayoutItem* item : items_) {
    if (!item->isEmpty()) {
      largest = largest.expandedTo((item->*size)());
    }
  }
  const QMargins m = contentsMargins();
  return largest + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool measureOnly) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const QMargins m = contentsMargins();
  struct Row {
    QList<QLayoutItem*> items;
    int width = 0;
    int height = 0;
  };
  QList<Row> rows;
  Row row;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) {
      continue;
    }
    const QSize size = item->sizeHint();
    // The first tile of a row never wraps, even when it is wider than the area. With an area of
    // 100, spacing 8 and tiles 40 wide, two tiles take 88 and a third would need 136, so it starts
    // a new row.
    const int wanted = row.items.isEmpty() ? size.width() : row.width + hSpacing_ + size.width();
    if (!row.items.isEmpty() && wanted > area.width()) {
      rows.append(row);
      row = Row{};
    }
    row.width = row.items.isEmpty() ? size.width() : row.width + hSpacing_ + size.width();
    row.height = std::max(row.height, size.height());
    row.items.append(item);
  }
  if (!row.items.isEmpty()) {
    rows.append(row);
  }
  int y = area.top();
  const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
  for (int r = 0; r < rows.size(); ++r) {
    const Row& current = rows.at(r);
    if (r > 0) {
      y += vSpacing_;
    }
    if (!measureOnly) {
      // A row of 88 in an area of 100 starts 6 in; a row wider than the area starts at its left
      // edge.
      int x = area.left() + std::max(0, (area.width() - current.width) / 2);
      for (QLayoutItem* item : current.items) {
        const QSize size = item->sizeHint();
        QRect place(QPoint(x, y), size);
        if (rtl) {
          // Rows are laid out from the left and then mirrored within the area.
          place = QStyle::visualRect(Qt::RightToLeft, area, place);
        }
        item->setGeometry(place);
        x += size.width() + hSpacing_;
      }
    }
    y += current.height;
  }
  return y - area.top() + m.top() + m.bottom();
}
