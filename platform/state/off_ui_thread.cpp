#include "off_ui_thread.h"

QThreadPool& offUiThreadPool() {
  static QThreadPool* pool = [] {
    auto* threads = new QThreadPool;  // lives until the process ends
    threads->setMaxThreadCount(1);
    threads->setExpiryTimeout(-1);
    return threads;
  }();
  return *pool;
}
