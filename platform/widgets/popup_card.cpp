#include "popup_card.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QWidget>

QRect popupCardGeometry(const QWidget* anchor, const QWidget* window, int height, int shadow) {
  const QRect field(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
  const int below = window->height() - field.bottom() - 4;
  const int above = field.top() - 4;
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
  // The antialiased outlines cost more than the list on them; a card is
  // drawn once per size and look and then copied.
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QString key = QStringLiteral("popupCard:%1x%2:%3:%4:%5:%6")
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(shadow)
                          .arg(radius)
                          .arg(fill.rgba())
                          .arg(ratio);
  QPixmap card;
  if (!QPixmapCache::find(key, &card)) {
    card = QPixmap(rect.size() * ratio);
    card.setDevicePixelRatio(ratio);
    card.fill(Qt::transparent);
    QPainter cardPainter(&card);
    drawPopupCard(cardPainter, QRect(QPoint(0, 0), rect.size()), shadow, radius, fill);
    cardPainter.end();
    QPixmapCache::insert(key, card);
  }
  painter.drawPixmap(rect.topLeft(), card);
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
