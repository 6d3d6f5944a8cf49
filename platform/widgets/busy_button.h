#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QFont>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "scheduler.h"

// A pill-shaped button that runs an asynchronous action and shows its
// progress: idle (its text), running (a small spinning arc), completed (a text
// for a while) and failed (a text on another fill for a while), then idle
// again. Presses are ignored in every state but idle, so the action never runs
// twice at once. The action may outlive the button; the button only hears of
// its end while it exists. UI thread only.
class BusyButton : public QWidget {
  Q_OBJECT

 public:
  enum class State { idle, running, completed, failed };

  struct Look {
    QString text{};
    QColor fill{};
    QFont font{};
    QColor textColor = Qt::black;
    QString completedText{};
    QString failedText{};
    QColor failedFill{};
    QColor progressColor = Qt::black;
    int completedMs = 1000;
    int failedMs = 100;
    int animationMs = 250;
  };

  explicit BusyButton(Look look, QWidget* parent = nullptr);

  void setAction(std::function<QCoro::Task<>()> action) { action_ = std::move(action); }
  void setDisabled(bool disabled);
  bool isDisabledAction() const { return disabled_; }
  // Tests drive the timed states through their own scheduler.
  void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
  void setLook(Look look);
  const Look& look() const { return look_; }

  State state() const { return state_; }
  // What a tap does: runs the action when idle and enabled.
  void press();

  // For a button that a list refills for another row while an action runs:
  // the row's busy mark, which its owner keeps by row id, decides the look.
  // setRunning(true) shows the running look (presses ignored);
  // setRunning(false) ends a running look as a finished action does
  // (completed, then idle) and does nothing otherwise; reset() shows the idle
  // look at once. After any of them, the end of an action pressed before
  // changes the look no more.
  void setRunning(bool running);
  void reset();

  QSize sizeHint() const override;

 signals:
  void stateChanged(BusyButton::State state);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  static QCoro::Task<> run(QPointer<BusyButton> self,
                           std::function<QCoro::Task<>()> action,
                           int generation);
  void finish(bool ok);
  void setState(State state);
  void paintContent(QPainter& painter, State state, qreal opacity);
  QColor fillOf(State state) const;

  Look look_{};
  std::function<QCoro::Task<>()> action_{};
  Scheduler scheduler_{};
  bool disabled_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
  State state_ = State::idle;
  State previous_ = State::idle;
  int generation_ = 0;
  QVariantAnimation fade_{};
  QTimer spin_{};
  int spinAngle_ = 0;
};
