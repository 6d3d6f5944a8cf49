#include "off_ui_thread.h"

#include <qcoro/qcorotimer.h>

#include <QCoreApplication>
#include <chrono>

namespace {

QThreadPool* pool = nullptr;

// Work still queued or running when the application object goes (a table measured with the
// application's fonts) would outlive what it reads: it is dropped or waited for first.
void drainPool() {
  pool->clear();
  pool->waitForDone();
}

}  // namespace

QThreadPool& offUiThreadPool() {
  static QThreadPool* threads = [] {
    pool = new QThreadPool;  // lives until the process ends
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    qAddPostRoutine(&drainPool);
    return pool;
  }();
  return *threads;
}

QCoro::Task<> UiSlices::nextTurn() {
  // A timer of no time fires once the events already queued have been handled.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  clock_.restart();
}
