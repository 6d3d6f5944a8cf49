/*
 * Draws the tick mark of a drop-down row and turns rows built by the caller into cached pictures.
 * `picture` first asks `kept`, which empties the cache when the size or pixel ratio differs from
 * the call before; on a miss it builds the row, lays it out by hand, renders it into a pixmap and
 * deletes the widget on return. The cache owns the pictures, so a returned pointer or reference
 * holds only until a later call evicts or clears it.
 */
#include "drop_down_row.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <memory>

void paintTickBox(QPainter& painter,
                  const QRectF& box,
                  bool ticked,
                  QColor fill,
                  QColor mark,
                  QColor outline) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(box, 3, 3);
  if (ticked) {
    painter.fillPath(path, fill);
    QPen pen(mark, 2.2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // The tick's points lie on a grid of 18 units across the box: a box 36 wide gives s = 2, so
    // the stroke starts at (8, 19) from its top left corner.
    const qreal s = box.width() / 18.0;
    QPainterPath tick(box.topLeft() + QPointF(4 * s, 9.5 * s));
    tick.lineTo(box.topLeft() + QPointF(7.5 * s, 13 * s));
    tick.lineTo(box.topLeft() + QPointF(14 * s, 5.5 * s));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
  } else {
    painter.setPen(QPen(outline, 2));
    painter.drawPath(path);
  }
  painter.restore();
}

DropDownRowPictures::DropDownRowPictures(Builder builder) : builder_(std::move(builder)) {}

namespace {

int ownHeight(QWidget& row, int width) {
  return row.hasHeightForWidth() ? row.heightForWidth(width) : row.sizeHint().height();
}

}  // namespace

// Goes by size hints, as no width is given here: with a minimum of 40 and hints of 36 and 52 it
// returns 52. An empty list gives the minimum.
int DropDownRowPictures::measureHeight(const QVariantList& items, int minimum) {
  constexpr int kMeasured = 2;
  int height = minimum;
  for (int i = 0; i < items.size() && i < kMeasured; ++i) {
    std::unique_ptr<QWidget> row(builder_(items.at(i), false));
    height = qMax(height, row->sizeHint().height());
  }
  return height;
}

const DropDownRowPictures::Picture* DropDownRowPictures::kept(int itemIndex,
                                                              bool selected,
                                                              QSize size,
                                                              qreal pixelRatio) {
  if (size != size_ || pixelRatio != pixelRatio_) {
    pictures_.clear();  // drawn for another size
    size_ = size;
    pixelRatio_ = pixelRatio;
  }
  // Looking a picture up also marks it as recently used, so the ones left undrawn longest are
  // evicted first.
  return pictures_.object(keyOf(itemIndex, selected));
}

const DropDownRowPictures::Picture& DropDownRowPictures::picture(int itemIndex,
                                                                 const QVariant& item,
                                                                 bool selected,
                                                                 QSize size,
                                                                 qreal pixelRatio,
                                                                 QColor ground,
                                                                 int markRoom,
                                                                 bool rtl) {
  if (const Picture* ready = kept(itemIndex, selected, size, pixelRatio)) {
    return *ready;
  }
  std::unique_ptr<QWidget> row(builder_(item, selected));
  // Drawn alone, the row keeps its own ground and ink.
  row->setBackgroundRole(QPalette::Window);
  row->setForegroundRole(QPalette::WindowText);
  row->setAttribute(Qt::WA_DontShowOnScreen);
  // Applies the style that showing the row would have applied, before its colours and height are
  // read.
  row->ensurePolished();
  auto picture = std::make_unique<Picture>();
  picture->ground = row->autoFillBackground() ? row->palette().color(QPalette::Window) : ground;
  picture->ink = picture->ground.lightness() < 128 ? QColor(Qt::white) : QColor(0x42, 0x42, 0x42);
  // Sized in device pixels: 300 by 40 at a ratio of 2 takes 600 by 80. The ratio set next lets the
  // drawing below go on in logical units.
  picture->pixmap = QPixmap(size * pixelRatio);
  picture->pixmap.setDevicePixelRatio(pixelRatio);
  picture->pixmap.fill(picture->ground);
  const int width = qMax(1, size.width() - markRoom);
  // Kept uncut, so a caller can tell that the row asks for more than its slot; only the drawing
  // height below is bounded.
  picture->height = ownHeight(*row, width);
  // At its own height, in the middle of a taller slot: its lines stay together.
  const int height = qBound(1, picture->height, size.height());
  row->resize(width, height);
  if (row->layout()) {
    row->layout()->activate();  // never shown: nothing else lays it out
  }
  // A row without a ground of its own is drawn on the list's: rendering would
  // otherwise fill it with the window colour of the palette.
  const QWidget::RenderFlags flags = row->autoFillBackground()
                                         ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                                         : QWidget::RenderFlags(QWidget::DrawChildren);
  // A row 40 high in a slot of 60 starts at y = 10.
  row->render(&picture->pixmap, QPoint(rtl ? markRoom : 0, (size.height() - height) / 2), QRegion(),
              flags);
  Picture* made = picture.release();
  // Each picture costs 1 of the cache's 48, so inserting may delete an older one but not the one
  // returned here.
  pictures_.insert(keyOf(itemIndex, selected), made);
  return *made;
}
