/*
 * Turns a plain widget into a clickable one with an event filter that is the widget's child, so
 * both are destroyed together.
 */
#include "tap_handler.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class TapFilter : public QObject {
 public:
  TapFilter(QWidget* widget, std::function<void()> onTap)
      : QObject(widget), widget_(widget), onTap_(std::move(onTap)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // The widget still receives the release when the pointer was dragged off it, so the position
      // check lets a user cancel a tap that way.
      if (mouse->button() == Qt::LeftButton &&
          widget_->rect().contains(mouse->position().toPoint())) {
        onTap_();
        return true;
      }
    }
    return false;
  }

 private:
  QWidget* widget_;
  std::function<void()> onTap_;
};

}  // namespace

void onTap(QWidget* widget, std::function<void()> onTap) {
  widget->setCursor(Qt::PointingHandCursor);
  widget->installEventFilter(new TapFilter(widget, std::move(onTap)));
}
