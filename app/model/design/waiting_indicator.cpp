#include "waiting_indicator.h"

#include <QPainter>
#include <QStyle>

WaitingIndicator::WaitingIndicator(double size, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), size_(size), alignment_(alignment) {}

QSize WaitingIndicator::sizeHint() const {
  const int side = qRound(size_);
  return {side, side};
}

void WaitingIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int side = qRound(size_);
  const QRect box = QStyle::alignedRect(layoutDirection(), alignment_, QSize(side, side), rect());
  painter.fillRect(box.adjusted(side / 4, side / 4, -side / 4, -side / 4),
                   QColor::fromRgba(0xFFF1CCB3));
}
