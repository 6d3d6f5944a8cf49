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

QSize ResponsiveDesign::minimumSizeHint() const {
  return child_ ? QSize(0, child_->minimumSizeHint().height()) : QSize();
}

bool ResponsiveDesign::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // The child asks for another size (a field's message appeared under it):
    // the layout around gives this the child's new height, never squeezing
    // the child into the old one.
    updateGeometry();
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
