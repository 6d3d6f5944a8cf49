#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <functional>

// The default bound of a wait: far beyond the fixtures' time limits, so that
// a loaded or sanitized machine ends what a test waits for within it.
inline constexpr int kWaitBoundMs = 30000;

// Runs the event loop until `condition` holds or `timeoutMs` has passed;
// returns whether it holds.
inline bool runUntil(const std::function<bool()>& condition, int timeoutMs = kWaitBoundMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) {
      // A process held off the core past the deadline still handles what
      // has arrived meanwhile before it gives up.
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return condition();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Asks `holds` again and again, with the event loop running `stepMs` between
// (for a question that costs a round trip, such as one to another process),
// until it is true or `timeoutMs` has passed; returns whether it is.
inline bool askUntil(const std::function<bool()>& holds,
                     int stepMs = 100,
                     int timeoutMs = kWaitBoundMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!holds()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QDeadlineTimer step(stepMs);
    while (!step.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }
  return true;
}

// Handles what is queued now, and what that queues in turn, a few turns of
// the loop deep, without waiting for timers to come due: the coroutines
// waiting on the routes of a navigator that has gone resume so, and pages
// let go of are deleted, before their test ends.
inline void handleQueued(int turns = 5) {
  for (int i = 0; i < turns; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Runs the event loop for `ms` milliseconds; a timer due within them has
// fired by its end, however late the process got the core.
inline void runFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs the event loop until no animation under `top` that ends is running:
// a route's transition, a button's unfolding, a carousel's slide.
inline bool waitForAnimations(const QObject* top) {
  return runUntil([top] {
    for (const QAbstractAnimation* animation : top->findChildren<QAbstractAnimation*>()) {
      if (animation->state() == QAbstractAnimation::Running && animation->loopCount() != -1) {
        return false;
      }
    }
    return true;
  });
}
