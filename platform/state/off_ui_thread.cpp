#include "off_ui_thread.h"

#include <qcoro/qcorotimer.h>

#include <QCoreApplication>
#include <QTimer>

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
  // A timer of no time fires once the events already queued have been handled. The wait is
  // made apart from its co_await: g++ 12 destroys the temporaries of a co_await expression
  // twice. QCoro's own timer wait, not the timeout signal: awaiting a private signal binds a
  // reference to its missing argument.
  QCoro::Task<> turn = QCoro::sleepFor(std::chrono::milliseconds(0));
  co_await std::move(turn);
  clock_.restart();
}
