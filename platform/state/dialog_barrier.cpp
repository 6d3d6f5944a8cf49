#include "dialog_barrier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

DialogBarrier::DialogBarrier(QColor color, bool dismissible, QWidget* parent)
    : QWidget(parent), color_(color), dismissible_(dismissible) {
  setAttribute(Qt::WA_NoSystemBackground);
}

void DialogBarrier::setContent(QWidget* content) {
  content_ = content;
  if (content_) {
    content_->setParent(this);
    content_->installEventFilter(this);
    content_->show();
    placeContent();
  }
}

void DialogBarrier::setScale(qreal scale) {
  scale_ = scale;
  placeContent();
}

bool DialogBarrier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    placeContent();
  }
  return QWidget::eventFilter(watched, event);
}

void DialogBarrier::placeContent() {
  if (!content_) {
    return;
  }
  QSize size = content_->sizeHint().boundedTo(this->size());
  if (content_->hasHeightForWidth()) {
    size.setHeight(qMin(content_->heightForWidth(size.width()), height()));
  }
  const QSize scaled(qRound(size.width() * scale_), qRound(size.height() * scale_));
  const QPoint topLeft((width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
  content_->setGeometry(QRect(topLeft, scaled));
}

void DialogBarrier::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

void DialogBarrier::mousePressEvent(QMouseEvent* event) {
  if (content_ && content_->geometry().contains(event->position().toPoint())) {
    return;
  }
  if (dismissible_ && onDismiss_) {
    onDismiss_();
  }
}

void DialogBarrier::resizeEvent(QResizeEvent*) {
  placeContent();
}
