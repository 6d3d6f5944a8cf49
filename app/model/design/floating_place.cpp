#include "model/design/floating_place.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FloatingKeeper : public QObject {
 public:
  FloatingKeeper(QWidget* button, int margin, bool centred)
      : QObject(button), button_(button), margin_(margin), centred_(centred) {
    button->parentWidget()->installEventFilter(this);
    place();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::LayoutRequest) {
      place();
    }
    return false;
  }

 private:
  void place() {
    QWidget* parent = button_ ? button_->parentWidget() : nullptr;
    if (!parent) {
      return;
    }
    const int x = centred_ ? (parent->width() - button_->width()) / 2
                           : parent->width() - button_->width() - margin_;
    button_->move(x, parent->height() - button_->height() - margin_);
    button_->raise();
  }

  QPointer<QWidget> button_;
  int margin_;
  bool centred_;
};

}  // namespace

void floatAtBottomRight(QWidget* button, int margin) {
  if (button && button->parentWidget()) {
    new FloatingKeeper(button, margin, false);
  }
}

void floatAtBottomCentre(QWidget* button, int margin) {
  if (button && button->parentWidget()) {
    new FloatingKeeper(button, margin, true);
  }
}
