#pragma once

// The fake backend made, scripted and destroyed on a thread of its own, as
// the user's server is a peer: its answers never wait for the UI thread that
// reads them.
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <memory>

#include "fake_backend.h"

namespace bench {

class ServerThread {
 public:
  ServerThread() {
    thread_.start();
    anchor_.moveToThread(&thread_);
    run([this] { backend_ = std::make_unique<FakeBackend>(); });
  }
  ~ServerThread() {
    run([this] { backend_.reset(); });
    thread_.quit();
    thread_.wait();
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  // Runs `work` on the server's thread and returns once it has run: the
  // backend is scripted only there.
  template <class Work>
  void run(Work work) {
    QMetaObject::invokeMethod(&anchor_, work, Qt::BlockingQueuedConnection);
  }
  FakeBackend& backend() { return *backend_; }

 private:
  QThread thread_;
  QObject anchor_;
  std::unique_ptr<FakeBackend> backend_;
};

}  // namespace bench
