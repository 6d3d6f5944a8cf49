#pragma once

#include <vector>

#include "widgets/item_list_layout.h"

// Where each card of a staggered (masonry) grid goes: in list order, into
// the column that is shortest at that point, the leftmost of equally short
// ones. `heights` are the cards' heights; the result gives each card's
// column and top, and the grid's height.
struct StaggeredPlacement {
  std::vector<int> column;
  std::vector<int> top;
  int height = 0;
};
StaggeredPlacement placeStaggered(const std::vector<int>& heights, int columns, int spacing);

// A layout of one or more equally wide columns whose items keep their own
// height for the column width (heightForWidth, else their size hint), each
// placed by placeStaggered. It answers heightForWidth itself, so a scroll
// area around it reflows the cards on a resize. Owns its items; UI thread.
class StaggeredLayout : public ItemListLayout {
 public:
  explicit StaggeredLayout(QWidget* parent = nullptr);

  void setColumns(int columns);
  int columns() const { return columns_; }
  // The width of one column inside `width`.
  int columnWidth(int width) const;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

 private:
  // The placement for a total width, kept until the items or the width change.
  const StaggeredPlacement& placement(int width) const;

  int columns_ = 2;
  mutable int placedWidth_ = -1;
  mutable StaggeredPlacement placed_;
};
