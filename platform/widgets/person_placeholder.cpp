/*
 * Paints a disc centred in the box, then a head and shoulders clipped to it, all measured as
 * fractions of the box's shorter side.
 */
#include "widgets/person_placeholder.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

void paintPersonPlaceholder(QPainter& painter,
                            const QRectF& box,
                            const QColor& ground,
                            const QColor& figure) {
  const qreal side = std::min(box.width(), box.height());
  if (side <= 0) {
    return;
  }
  const QRectF circle(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath round;
  round.addEllipse(circle);
  // Intersecting keeps a clip the caller has already set, such as a list row's.
  painter.setClipPath(round, Qt::IntersectClip);
  painter.fillPath(round, ground);
  painter.setPen(Qt::NoPen);
  painter.setBrush(figure);
  const qreal head = side * 0.36;
  painter.drawEllipse(
      QRectF(circle.center().x() - head / 2, circle.top() + side * 0.18, head, head));
  // Shoulders: the top of a wide ellipse that the circle cuts off below.
  const qreal shoulders = side * 0.72;
  // For a side of 100 the ellipse runs from 60 to 122, and the clip cuts it at 100.
  painter.drawEllipse(QRectF(circle.center().x() - shoulders / 2, circle.top() + side * 0.60,
                             shoulders, side * 0.62));
  painter.restore();
}
