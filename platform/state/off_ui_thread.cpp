#include "off_ui_thread.h"

#include <QCoreApplication>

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
