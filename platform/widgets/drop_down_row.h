#pragma once

#include <QCache>
#include <QColor>
#include <QPixmap>
#include <QVariant>
#include <functional>

class QPainter;
class QRectF;

// The mark of a chosen or ticked row of a drop-down list: a rounded box
// filled with `fill` and a tick of `mark` in it, or, unticked, the box's
// outline in `outline`. Hover only tints a row, so the mark tells the chosen
// rows apart with the pointer anywhere.
void paintTickBox(QPainter& painter,
                  const QRectF& box,
                  bool ticked,
                  QColor fill,
                  QColor mark,
                  QColor outline);

// The rows of a drop-down list that its caller builds (`itemBuilder`), drawn
// as pictures: a row is built only when it comes into view, drawn into a
// picture at its size and deleted at once, so an open list holds no widget
// per row whatever its length. The pictures of the last rows shown are kept
// (by item and mark), so scrolling back and filtering draw them again without
// building anything. UI thread only.
class DropDownRowPictures {
 public:
  using Builder = std::function<QWidget*(const QVariant& item, bool selected)>;

  // At most this many pictures are kept (a few screenfuls of rows).
  static constexpr int kKept = 48;

  explicit DropDownRowPictures(Builder builder);

  // The height every row takes to begin with: the tallest of the first
  // rows' own heights, at least `minimum`. Rows of one list are built alike,
  // so a few tell; a taller one further down is met when it is drawn.
  int measureHeight(const QVariantList& items, int minimum);

  struct Picture {
    QPixmap pixmap;
    QColor ground;   // the row's own ground, or the list's
    QColor ink;      // an outline that reads on that ground
    int height = 0;  // what the row itself asks for at that width
  };

  // The kept picture, or null when it would have to be built.
  const Picture* kept(int itemIndex, bool selected, QSize size, qreal pixelRatio);

  // The picture of `item` (its index `itemIndex` in the list) at `size`: the
  // row drawn on its ground with `markRoom` left free at its end (the left
  // end when `rtl`), for the mark.
  const Picture& picture(int itemIndex,
                         const QVariant& item,
                         bool selected,
                         QSize size,
                         qreal pixelRatio,
                         QColor ground,
                         int markRoom,
                         bool rtl);
  void clear() { pictures_.clear(); }

 private:
  Builder builder_;
  static qint64 keyOf(int itemIndex, bool selected) {
    return (static_cast<qint64>(itemIndex) << 1) | (selected ? 1 : 0);
  }

  QCache<qint64, Picture> pictures_{kKept};
  QSize size_{};
  qreal pixelRatio_ = 1;
};
