#pragma once

// For benchmarks of work that spreads over several turns of the event loop (a request, a
// decode on a pool thread, the screen's update, its paint): the application times every event
// its UI thread's loop delivers while asked to. The longest of them is the longest stretch in
// which the thread could draw no frame, and is judged as a frame.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QString>
#include <QThread>
#include <algorithm>
#include <ctime>
#include <functional>
#include <utility>

#include "state/fresh_pages.h"

// The CPU time the calling thread has used, in milliseconds: unlike the wall clock it leaves
// out the time the thread waited for a core, which on a busy machine can swamp a frame.
inline double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class StepTimedApplication : public QApplication {
 public:
  // The heap is set up as the application's start sets it.
  StepTimedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    keepFreedMemoryForReuse();
  }

  // Starts a new watch: the longest event so far is forgotten.
  void startWatch() {
    longestMs_ = 0;
    longestCpuMs_ = 0;
    longestWhat_.clear();
    watching_ = true;
  }
  void stopWatch() { watching_ = false; }
  // Called after each event the UI thread's loop delivers while watching, once it is handled
  // (e.g. to note the end of the first paint that showed something); none when empty.
  void setAfterEvent(std::function<void()> after) { afterEvent_ = std::move(after); }
  // The longest event of the watch, in milliseconds, and what it was (receiver's class and
  // the event's type).
  double longestMs() const { return longestMs_; }
  const QString& longestWhat() const { return longestWhat_; }
  // The most CPU time the UI thread spent on one event of the watch.
  double longestCpuMs() const { return longestCpuMs_; }

  // Counts in the current watch a stretch of UI-thread work that the caller ran itself,
  // outside the event loop.
  void countStretch(double ms, const QString& what, double cpuMs = 0) {
    if (!watching_) {
      return;
    }
    if (ms > longestMs_) {
      longestMs_ = ms;
      longestWhat_ = what;
    }
    longestCpuMs_ = std::max(longestCpuMs_, cpuMs);
  }

  // Runs `step` (work the caller runs itself, outside the loop: a screen built, a route closed)
  // and counts it as a stretch named `what`.
  template <class Step>
  void countStep(const char* what, Step step) {
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    step();
    countStretch(clock.nsecsElapsed() / 1e6, QString::fromLatin1(what), threadCpuMs() - cpu);
  }

  bool notify(QObject* receiver, QEvent* event) override {
    // Other threads (the network's) deliver their events through here too: only the UI
    // thread's are timed, and only those its loop delivers (those sent from inside them are
    // part of them).
    if (QThread::currentThread() != thread()) {
      return QApplication::notify(receiver, event);
    }
    if (!watching_ || depth_ > 0) {
      ++depth_;
      const bool handled = QApplication::notify(receiver, event);
      --depth_;
      return handled;
    }
    const QEvent::Type type = event->type();
    QString receiverClass = QString::fromLatin1(receiver->metaObject()->className());
    QElapsedTimer clock;
    clock.start();
    const double cpu = threadCpuMs();
    ++depth_;
    const bool handled = QApplication::notify(receiver, event);
    --depth_;
    countStretch(clock.nsecsElapsed() / 1e6,
                 QStringLiteral("%1, event %2").arg(receiverClass).arg(static_cast<int>(type)),
                 threadCpuMs() - cpu);
    if (afterEvent_) {
      afterEvent_();
    }
    return handled;
  }

 private:
  bool watching_ = false;
  int depth_ = 0;  // UI thread only
  double longestMs_ = 0;
  double longestCpuMs_ = 0;
  QString longestWhat_;
  std::function<void()> afterEvent_;
};
