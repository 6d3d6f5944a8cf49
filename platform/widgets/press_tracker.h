#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

// Tells a tap from a press held in place (a long press) and from a drag, for
// one widget's left button. The widget feeds it its press, move and release
// positions. UI thread only.
class PressTracker : public QObject {
  Q_OBJECT

 public:
  explicit PressTracker(int holdMs = 500, QObject* parent = nullptr);

  void setHoldMs(int ms) { timer_.setInterval(ms); }

  void press(QPointF position);
  // A press that moves further than a drag distance is neither a tap nor a
  // long press any more.
  void move(QPointF position);
  // Whether the release ends a tap: pressed, not moved away, not held.
  bool release(QPointF position);
  void cancel();

  bool isPressed() const { return pressed_; }
  QPointF origin() const { return origin_; }

 signals:
  // The press has been held in place for the hold time.
  void held(QPointF position);

 private:
  bool near(QPointF position) const;

  QTimer timer_;
  QPointF origin_{};
  bool pressed_ = false;
  bool moved_ = false;
  bool fired_ = false;
};
