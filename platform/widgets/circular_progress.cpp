/*
 * Draws a round-capped arc of 270 degrees that moves on by 8 degrees at each tick of a 16 ms
 * timer; the timer runs only between show and hide, so a hidden indicator asks for no repaints.
 */
#include "circular_progress.h"

#include <QPainter>

void drawProgressArc(QPainter& painter, const QRectF& box, QColor color, int angle, qreal width) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // The pen straddles its path, so half its width comes off each side to stay in the box.
  // drawArc() counts sixteenths of a degree anticlockwise, so the negated angle turns the arc
  // clockwise.
  const qreal inset = width / 2;
  painter.drawArc(box.adjusted(inset, inset, -inset, -inset), -angle * 16, 270 * 16);
}

CircularProgress::CircularProgress(int side, QColor color, QWidget* parent)
    : QWidget(parent), side_(side), color_(color) {
  setObjectName(QStringLiteral("circularProgress"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  turn_.setInterval(16);
  connect(&turn_, &QTimer::timeout, this, [this] {
    angle_ = (angle_ + 8) % 360;
    update();
  });
}

void CircularProgress::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box((width() - side_) / 2.0, (height() - side_) / 2.0, side_, side_);
  drawProgressArc(painter, box, color_, angle_, qMax(2.0, side_ / 10.0));
}

void CircularProgress::showEvent(QShowEvent*) {
  turn_.start();
}

void CircularProgress::hideEvent(QHideEvent*) {
  turn_.stop();
}
