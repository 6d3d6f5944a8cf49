#include "spinner.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

FadingCubeSpinner::FadingCubeSpinner(int side,
                                     QColor color,
                                     int cycleMs,
                                     Qt::Alignment alignment,
                                     QWidget* parent)
    : QWidget(parent), side_(side), color_(color), cycleMs_(cycleMs), alignment_(alignment) {
  setAttribute(Qt::WA_TranslucentBackground);
  frame_.setInterval(16);
  connect(&frame_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  clock_.start();
}

void FadingCubeSpinner::setColor(QColor color) {
  color_ = color;
  update();
}

void FadingCubeSpinner::showEvent(QShowEvent*) {
  frame_.start();
}

void FadingCubeSpinner::hideEvent(QHideEvent*) {
  frame_.stop();
}

namespace {

// How far a cube is unfolded (0 hidden, 1 full) at `t` of its own cycle, 0..1.
double unfolded(double t) {
  if (t < 0.1 || t > 0.9) {
    return 0.0;
  }
  if (t < 0.25) {
    return (t - 0.1) / 0.15;
  }
  if (t <= 0.75) {
    return 1.0;
  }
  return 1.0 - (t - 0.75) / 0.15;
}

}  // namespace

void FadingCubeSpinner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box = QStyle::alignedRect(layoutDirection(), alignment_, QSize(side_, side_), rect());
  // The diamond fits the box: a square of side s rotated 45 degrees spans s*sqrt(2).
  const double square = side_ / std::sqrt(2.0);
  const double cube = square / 2.0;
  painter.translate(box.center() + QPointF(0.5, 0.5));
  painter.rotate(45);
  const double now = static_cast<double>(clock_.elapsed() % cycleMs_) / cycleMs_;
  // Clockwise order from the top-left cube, each a quarter of a half cycle late.
  const QPointF corners[4] = {{-cube, -cube}, {0, -cube}, {0, 0}, {-cube, 0}};
  for (int i = 0; i < 4; ++i) {
    double t = now - i * 0.125;
    t -= std::floor(t);
    const double amount = unfolded(t);
    if (amount <= 0.0) {
      continue;
    }
    QColor color = color_;
    color.setAlphaF(color_.alphaF() * amount);
    const QRectF rect(corners[i], QSizeF(cube * 0.92, cube * 0.92));
    // Each cube grows out of the diamond's centre as it fades in.
    const qreal grow = 0.55 + 0.45 * amount;
    painter.save();
    painter.scale(grow, grow);
    painter.fillRect(rect, color);
    painter.restore();
  }
}
