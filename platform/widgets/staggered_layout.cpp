/*
 * Lays the items out in equally wide columns, stacking each on the column that is shortest so far.
 * The height query and setGeometry both go through placement(), which measures the items for a
 * total width and keeps the result until another width or invalidate() comes. Results are matched
 * to items by index, so hidden items need an entry too.
 */
#include "widgets/staggered_layout.h"

#include <QWidget>
#include <algorithm>

// Each column's running bottom already includes the spacing below its last card, so it is the next
// card's top. Heights 50, 30, 40 in two columns with spacing 10 give tops 0, 0, 40: the third goes
// to column 1, the bottoms end at 60 and 90, and the height is 90 - 10 = 80.
StaggeredPlacement placeStaggered(const std::vector<int>& heights, int columns, int spacing) {
  StaggeredPlacement placement;
  columns = std::max(columns, 1);
  std::vector<int> bottoms(static_cast<std::size_t>(columns), 0);
  placement.column.reserve(heights.size());
  placement.top.reserve(heights.size());
  for (const int height : heights) {
    // min_element gives the first of equal ones: the leftmost column.
    const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
    placement.column.push_back(static_cast<int>(shortest - bottoms.begin()));
    placement.top.push_back(*shortest);
    *shortest += height + spacing;
  }
  const int tallest = *std::max_element(bottoms.begin(), bottoms.end());
  placement.height = heights.empty() ? 0 : tallest - spacing;
  return placement;
}

StaggeredLayout::StaggeredLayout(QWidget* parent) : ItemListLayout(parent) {}

void StaggeredLayout::setColumns(int columns) {
  columns = std::max(columns, 1);
  if (columns != columns_) {
    columns_ = columns;
    invalidate();
  }
}

int StaggeredLayout::columnWidth(int width) const {
  const QMargins margins = contentsMargins();
  const int inner = width - margins.left() - margins.right();
  // Integer division leaves up to columns_ - 1 pixels unused at the right.
  return std::max(0, (inner - (columns_ - 1) * spacing()) / columns_);
}

void StaggeredLayout::invalidate() {
  // Forces the next placement() to measure again, since items may have changed at the same width.
  placedWidth_ = -1;
  QLayout::invalidate();
}

const StaggeredPlacement& StaggeredLayout::placement(int width) const {
  if (width != placedWidth_) {
    const int column = columnWidth(width);
    std::vector<int> heights;
    heights.reserve(static_cast<std::size_t>(items_.size()));
    for (QLayoutItem* item : items_) {
      if (item->isEmpty()) {
        // Cancels the spacing that placeStaggered adds, leaving the column's bottom where it was.
        heights.push_back(-spacing());  // hidden: takes no room
        continue;
      }
      heights.push_back(item->hasHeightForWidth() ? item->heightForWidth(column)
                                                  : item->sizeHint().height());
    }
    placed_ = placeStaggered(heights, columns_, spacing());
    placedWidth_ = width;
  }
  return placed_;
}

int StaggeredLayout::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  return placement(width).height + margins.top() + margins.bottom();
}

QSize StaggeredLayout::sizeHint() const {
  const QMargins margins = contentsMargins();
  const int width = 200 * columns_ + margins.left() + margins.right();
  return QSize(width, heightForWidth(width));
}

QSize StaggeredLayout::minimumSize() const {
  const QMargins margins = contentsMargins();
  return QSize(margins.left() + margins.right() + columns_, margins.top() + margins.bottom());
}

void StaggeredLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const StaggeredPlacement& placed = placement(rect.width());
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const int column = columnWidth(rect.width());
  const bool mirrored = parentWidget() && parentWidget()->isRightToLeft();
  for (int i = 0; i < items_.size(); ++i) {
    QLayoutItem* item = items_.at(i);
    if (item->isEmpty()) {
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(i);
    int index = placed.column[at];
    if (mirrored) {
      // Right to left, column 0 of 3 becomes column 2.
      index = columns_ - 1 - index;
    }
    const int height =
        item->hasHeightForWidth() ? item->heightForWidth(column) : item->sizeHint().height();
    item->setGeometry(QRect(inner.left() + index * (column + spacing()),
                            inner.top() + placed.top[at], column, height));
  }
}
