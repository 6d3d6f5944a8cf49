#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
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

// Runs the event loop for `ms` milliseconds.
inline void runFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}
