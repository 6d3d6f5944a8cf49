#pragma once

#include <QTimer>
#include <functional>

// Runs `fn` after `ms` milliseconds on the UI thread. Widgets with timed states
// take one so that tests can drive the time themselves.
using Scheduler = std::function<void(int ms, std::function<void()> fn)>;

// The real timer; `context` cancels the call when it is destroyed first.
inline Scheduler timerScheduler(QObject* context) {
  return [context](int ms, std::function<void()> fn) {
    QTimer::singleShot(ms, context, std::move(fn));
  };
}
