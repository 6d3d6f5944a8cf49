/*
 * Sorts a press by time and distance: press() starts a one-shot timer, leaving the origin's
 * surroundings stops it for good, and its timeout emits held() and rules out a tap.
 */
#include "press_tracker.h"

#include <QApplication>
#include <QLineF>

PressTracker::PressTracker(int holdMs, QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(holdMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (pressed_ && !moved_) {
      fired_ = true;
      emit held(origin_);
    }
  });
}

void PressTracker::press(QPointF position) {
  origin_ = position;
  pressed_ = true;
  moved_ = false;
  fired_ = false;
  timer_.start();
}

void PressTracker::move(QPointF position) {
  if (pressed_ && !near(position)) {
    moved_ = true;
    timer_.stop();
  }
}

bool PressTracker::release(QPointF position) {
  // Judges the release point too, in case no move came before it; the tap is worked out before
  // cancel() clears pressed_.
  move(position);
  const bool tap = pressed_ && !moved_ && !fired_;
  cancel();
  return tap;
}

void PressTracker::cancel() {
  pressed_ = false;
  timer_.stop();
}

bool PressTracker::near(QPointF position) const {
  return QLineF(origin_, position).length() < QApplication::startDragDistance();
}
