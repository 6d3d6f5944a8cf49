#include "popup_card.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

const char kCeiling[] = "keepsPopupsBelow";

// The lowest bottom, in `window`, of a marked bar above `field`: the bars sit
// beside the field's ancestors (a screen's column holds its bar and its body).
int popupCeiling(const QWidget* anchor, const QWidget* window, const QRect& field) {
  int ceiling = 0;
  for (const QWidget* up = anchor->parentWidget(); up && up != window->parentWidget();
       up = up->parentWidget()) {
    for (const QObject* child : up->children()) {
      const auto* bar = qobject_cast<const QWidget*>(child);
      if (!bar || !bar->isVisible() || !bar->property(kCeiling).toBool()) {
        continue;
      }
      const QRect place(bar->mapTo(window, QPoint(0, 0)), bar->size());
      if (place.bottom() < field.top()) {
        ceiling = std::max(ceiling, place.bottom() + 1);
      }
    }
  }
  return ceiling;
}

}  // namespace

void keepPopupsBelow(QWidget* bar) {
  bar->setProperty(kCeiling, true);
}

QRect popupCardGeometry(const QWidget* anchor, const QWidget* window, int height, int shadow) {
  const QRect field(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
  const int below = window->height() - field.bottom() - 4;
  const int above = field.top() - popupCeiling(anchor, window, field) - 4;
  int top = field.bottom() - shadow + 4;
  int shown = height;
  if (below < height && above > below) {
    shown = qMin(height, above + shadow);
    top = field.top() - shown + shadow - 4;
  } else {
    shown = qMin(height, below + shadow);
  }
  return {field.left() - shadow, top, field.width() + 2 * shadow, shown};
}

namespace {

void drawPopupCard(QPainter& painter, const QRect& rect, int shadow, int radius, QColor fill) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect).adjusted(shadow, shadow, -shadow, -shadow);
  painter.setBrush(Qt::NoBrush);
  for (int i = 1; i <= shadow; ++i) {
    painter.setPen(QPen(QColor(0, 0, 0, 26 - 2 * i), 1));
    const qreal r = radius + i;
    painter.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 2), r, r);
  }
  QPainterPath path;
  path.addRoundedRect(card, radius, radius);
  painter.fillPath(path, fill);
}

}  // namespace

void paintPopupCard(QPainter& painter, const QRect& rect, int shadow, int radius, QColor fill) {
  // The antialiased outlines cost more than the list on them: a small card
  // is drawn once per look, and its corners, edges and middle are stretched
  // to any size (its edges are straight between the corners).
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const int edge = shadow + radius + 3;  // the corner with the shadow's offset
  const QSize tile(2 * edge + 1, 2 * edge + 1);
  if (rect.width() < tile.width() || rect.height() < tile.height()) {
    painter.save();
    drawPopupCard(painter, rect, shadow, radius, fill);
    painter.restore();
    return;
  }
  const QString key =
      QStringLiteral("popupCard:%1:%2:%3:%4").arg(shadow).arg(radius).arg(fill.rgba()).arg(ratio);
  QPixmap card;
  if (!QPixmapCache::find(key, &card)) {
    card = QPixmap(tile * ratio);
    card.setDevicePixelRatio(ratio);
    card.fill(Qt::transparent);
    QPainter cardPainter(&card);
    drawPopupCard(cardPainter, QRect(QPoint(0, 0), tile), shadow, radius, fill);
    cardPainter.end();
    QPixmapCache::insert(key, card);
  }
  // Three columns and three rows of the tile onto the same of `rect`.
  const int xs[] = {0, edge, edge + 1, tile.width()};
  const int ys[] = {0, edge, edge + 1, tile.height()};
  const int xt[] = {rect.left(), rect.left() + edge, rect.right() + 1 - edge, rect.right() + 1};
  const int yt[] = {rect.top(), rect.top() + edge, rect.bottom() + 1 - edge, rect.bottom() + 1};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRectF source(xs[column] * ratio, ys[row] * ratio,
                          (xs[column + 1] - xs[column]) * ratio, (ys[row + 1] - ys[row]) * ratio);
      const QRectF target(xt[column], yt[row], xt[column + 1] - xt[column], yt[row + 1] - yt[row]);
      painter.drawPixmap(target, card, source);
    }
  }
}

void preparePopupList(QListView* list) {
  list->setFrameShape(QFrame::NoFrame);
  list->setMouseTracking(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->setFocusPolicy(Qt::NoFocus);
  list->viewport()->setAutoFillBackground(false);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}
