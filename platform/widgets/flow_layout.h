#pragma once

#include "widgets/item_list_layout.h"

// Lays fixed-size tiles out in rows that wrap at the available width, each
// row centred, `horizontalSpacing` between the tiles of a row and
// `verticalSpacing` between rows. A tile takes its size hint (a fixed size
// where one is set); hidden tiles take no room. Tiles run from the right in a
// right-to-left widget. Owns its layout items, as every QLayout does.
class FlowLayout : public ItemListLayout {
  Q_OBJECT

 public:
  explicit FlowLayout(QWidget* parent = nullptr,
                      int horizontalSpacing = 8,
                      int verticalSpacing = 8);

  int horizontalSpacing() const { return hSpacing_; }
  int verticalSpacing() const { return vSpacing_; }
  // Sets both spacings.
  void setSpacing(int spacing) override;
  int spacing() const override { return hSpacing_; }
  void setHorizontalSpacing(int spacing);
  void setVerticalSpacing(int spacing);

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the tiles in `rect` (unless `measureOnly`); returns the height used.
  int arrange(const QRect& rect, bool measureOnly) const;
  // The largest size of a shown tile, margins added.
  QSize largestTile(QSize (QLayoutItem::*size)() const) const;

  int hSpacing_ = 8;
  int vSpacing_ = 8;
};
