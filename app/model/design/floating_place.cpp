/*
 * Keeps a button at the bottom of its parent, over the other content, by moving it whenever the
 * parent changes. Each public function attaches a keeper object that belongs to the button and
 * watches the parent's events.
 */
#include "model/design/floating_place.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "widgets/trailing_room.h"

namespace {

enum class FloatingSide { left, centre, right };

class FloatingKeeper : public QObject {
 public:
  // Needs a button with a parent, which keepFloating() checks. Only the parent it has now is
  // watched, so the button should not be moved to another one.
  FloatingKeeper(QWidget* button, int margin, FloatingSide side)
      : QObject(button), button_(button), margin_(margin), side_(side) {
    button->parentWidget()->installEventFilter(this);
    place();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::LayoutRequest) {
      place();
    }
    // The event is only observed; returning true would keep the parent from handling its own
    // resize.
    return false;
  }

 private:
  void place() {
    QWidget* parent = button_ ? button_->parentWidget() : nullptr;
    if (!parent) {
      return;
    }
    // In a 400 by 600 parent, a 60 by 60 button with margin 16 gets x 324 on the right, 16 on the
    // left or 170 in the centre, and y 524.
    int x = parent->width() - button_->width() - margin_;
    if (side_ == FloatingSide::left) {
      x = margin_;
    } else if (side_ == FloatingSide::centre) {
      x = (parent->width() - button_->width()) / 2;
    }
    button_->move(x, parent->height() - button_->height() - margin_);
    button_->raise();
  }

  QPointer<QWidget> button_;
  int margin_;
  FloatingSide side_;
};

void keepFloating(QWidget* button, int margin, FloatingSide side) {
  if (button && button->parentWidget()) {
    new FloatingKeeper(button, margin, side);
    keepRoomUnder(button);
  }
}

}  // namespace

void floatAtBottomRight(QWidget* button, int margin) {
  keepFloating(button, margin, FloatingSide::right);
}

void floatAtBottomLeft(QWidget* button, int margin) {
  keepFloating(button, margin, FloatingSide::left);
}

void floatAtBottomCentre(QWidget* button, int margin) {
  keepFloating(button, margin, FloatingSide::centre);
}
