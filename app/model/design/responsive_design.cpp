#include "responsive_design.h"

#include <QEvent>

ResponsiveDesign::ResponsiveDesign(QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
  if (child_) {
    child_->setParent(this);
  }
}

int ResponsiveDesign::childWidth(int windowWidth, int childHint) {
  if (windowWidth > 450) {
    return qMin(700, windowWidth);
  }
  return qMin(childHint, windowWidth);
}

QSize ResponsiveDesign::sizeHint() const {
  return child_ ? child_->sizeHint() : QSize();
}

bool ResponsiveDesign::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    place();
  }
  return QWidget::event(event);
}

void ResponsiveDesign::resizeEvent(QResizeEvent*) {
  place();
}

void ResponsiveDesign::place() {
  if (!child_) {
    return;
  }
  const int windowWidth = window()->width();
  const QSize hint = child_->sizeHint();
  int width = childWidth(windowWidth, hint.isValid() ? hint.width() : child_->width());
  width = qMin(width, this->width());
  const int height = child_->hasHeightForWidth()
                         ? qMin(child_->heightForWidth(width), this->height())
                         : this->height();
  child_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width,
                      qMax(height, 0));
}
