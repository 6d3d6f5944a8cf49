/*
 * Runs an asynchronous action on a press and paints the button through its states. State changes
 * go through setState(), which starts or stops the spinner and restarts the cross-fade from the
 * previous look. generation_ ties late events to the look they belong to: press(),
 * setRunning(true), reset() and finish() raise it, and the end of an action or a timed return to
 * idle counts only while its number is current.
 */
#include "busy_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "circular_progress.h"
#include "state/async.h"
#include "state/session.h"

BusyButton::BusyButton(Look look, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), scheduler_(timerScheduler(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  fade_.setStartValue(0.0);
  fade_.setEndValue(1.0);
  fade_.setDuration(look_.animationMs);
  connect(&fade_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  spin_.setInterval(16);
  connect(&spin_, &QTimer::timeout, this, [this] {
    // Eight degrees per tick of 16 ms make a full turn in 45 ticks, about 720 ms.
    spinAngle_ = (spinAngle_ + 8) % 360;
    update();
  });
}

// Hides QWidget::setDisabled(): for Qt the widget stays enabled and still gets mouse and focus
// events. press() and the painting read the flag instead.
void BusyButton::setDisabled(bool disabled) {
  disabled_ = disabled;
  update();
}

void BusyButton::setLook(Look look) {
  look_ = std::move(look);
  fade_.setDuration(look_.animationMs);
  updateGeometry();
  update();
}

void BusyButton::press() {
  if (state_ != State::idle || disabled_ || !action_) {
    return;
  }
  // Set before the action starts, so that a press made from within the action is already ignored.
  setState(State::running);
  detach(run(QPointer<BusyButton>(this), action_, ++generation_));
}

void BusyButton::setRunning(bool running) {
  if (running) {
    // Raised even if the button is running already, so that the end of an action pressed earlier
    // cannot end this look.
    ++generation_;
    setState(State::running);
  } else if (state_ == State::running) {
    finish(true);
  }
}

void BusyButton::reset() {
  ++generation_;
  setState(State::idle);
}

// Static, with its arguments taken by value: the coroutine's frame keeps its own copy of the
// action and a guarded pointer, so it can resume after the button is destroyed or has been given
// another action.
QCoro::Task<> BusyButton::run(QPointer<BusyButton> self,
                              std::function<QCoro::Task<>()> action,
                              int generation) {
  bool ok = true;
  try {
    co_await action();
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      // A former user's action: it neither failed nor succeeded.
      if (self && self->generation_ == generation) {
        self->setState(State::idle);
      }
      co_return;
    }
    // The action reports its own failures; the button only shows that it
    // failed. What no one reported is printed.
    printUncaught(std::current_exception());
    ok = false;
  }
  // The look may since belong to another row's action (setRunning, reset).
  if (self && self->generation_ == generation) {
    self->finish(ok);
  }
}

void BusyButton::finish(bool ok) {
  setState(ok ? State::completed : State::failed);
  // The new number voids earlier timers and the end of a pending action. If it is 5 here and
  // reset() makes it 6, this timer does nothing when it fires.
  const int generation = ++generation_;
  QPointer<BusyButton> self(this);
  scheduler_(ok ? look_.completedMs : look_.failedMs, [self, generation] {
    if (self && self->generation_ == generation) {
      self->setState(State::idle);
    }
  });
}

void BusyButton::setState(State state) {
  // Without a change there is neither a new fade nor a signal.
  if (state == state_) {
    return;
  }
  previous_ = state_;
  state_ = state;
  if (state_ == State::running) {
    spin_.start();
  } else {
    spin_.stop();
  }
  // start() does nothing on a running animation, so a fade cut short by the next state has to be
  // stopped first.
  fade_.stop();
  fade_.start();
  update();
  // Emitted last, when the state and both animations agree, since a handler may change the state
  // again.
  emit stateChanged(state_);
}

QSize BusyButton::sizeHint() const {
  const QFontMetrics metrics(look_.font);
  // The wider of the idle and completed texts decides: 180 gives 228, while 100 stays at the
  // minimum of 200. The failed text is not measured; paintContent() elides what does not fit.
  const int text =
      qMax(metrics.horizontalAdvance(look_.text), metrics.horizontalAdvance(look_.completedText));
  return {qMax(200, text + 48), 45};
}

QColor BusyButton::fillOf(State state) const {
  return state == State::failed && look_.failedFill.isValid() ? look_.failedFill : look_.fill;
}

void BusyButton::paintContent(QPainter& painter, State state, qreal opacity) {
  if (opacity <= 0.0) {
    return;
  }
  painter.setOpacity(opacity);
  if (state == State::running) {
    const QRectF arc(width() / 2.0 - 8, height() / 2.0 - 8, 16, 16);
    drawProgressArc(painter, arc, look_.progressColor, spinAngle_, 2);
    return;
  }
  QString text = look_.text;
  if (state == State::completed) {
    text = look_.completedText;
  } else if (state == State::failed) {
    text = look_.failedText;
  }
  painter.setFont(look_.font);
  painter.setPen(look_.textColor);
  const QString shown =
      painter.fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, width() - 24));
  painter.drawText(rect(), Qt::AlignCenter, shown);
}

void BusyButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Once the fade is over t is 1, and only the current look is drawn.
  const qreal t =
      fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toReal() : 1.0;
  const QColor from = fillOf(previous_);
  const QColor to = fillOf(state_);
  // Mixed by component: a red of 0.4 going to 0.8 is 0.5 at t = 0.25.
  QColor fill = QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                                 from.greenF() + (to.greenF() - from.greenF()) * t,
                                 from.blueF() + (to.blueF() - from.blueF()) * t,
                                 from.alphaF() + (to.alphaF() - from.alphaF()) * t);
  // Disabled outranks pressed, and pressed outranks hovered. Hovering darkens the idle look only,
  // as the other states ignore presses.
  if (disabled_) {
    fill.setAlphaF(fill.alphaF() * 0.55);
  } else if (pressed_) {
    fill = fill.darker(112);
  } else if (hovered_ && state_ == State::idle) {
    fill = fill.darker(104);
  }
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.fillPath(path, fill);
  if (hasFocus() && !disabled_) {
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1.5));
    painter.drawPath(path);
  }
  paintContent(painter, previous_, 1.0 - t);
  paintContent(painter, state_, t);
}

void BusyButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
    update();
  }
}

void BusyButton::mouseReleaseEvent(QMouseEvent* event) {
  // The press must have begun on this button. Qt also delivers a release outside it while the
  // button is held, which the rect check below drops.
  if (event->button() != Qt::LeftButton || !pressed_) {
    return;
  }
  pressed_ = false;
  update();
  if (rect().contains(event->position().toPoint())) {
    press();
  }
}

void BusyButton::keyPressEvent(QKeyEvent* event) {
  // Space only: Enter and Return never press a button (the keyboard map).
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    press();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BusyButton::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void BusyButton::leaveEvent(QEvent*) {
  hovered_ = false;
  pressed_ = false;
  update();
}
