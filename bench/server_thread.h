#pragma once

// The fake backend and time server made, scripted and destroyed on a thread
// of their own, as the user's servers are peers: their answers never wait for
// the UI thread that reads them. From its making until it goes, the
// deployment's backend and time server are these.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "fake_backend.h"
#include "fake_sntp.h"
#include "services/deployment_settings.h"

namespace bench {

class ServerThread {
 public:
  ServerThread()
      : savedBase_(DeploymentSettings::instance().apiBase()),
        savedTimeServer_(DeploymentSettings::instance().timeServer()) {
    thread_.start();
    anchor_.moveToThread(&thread_);
    run([this] {
      backend_ = std::make_unique<FakeBackend>();
      sntp_ = std::make_unique<FakeSntp>();
    });
    DeploymentSettings::instance().setApiBase(backend_->baseUrl());
    DeploymentSettings::instance().setTimeServer(sntp_->address());
  }
  ~ServerThread() {
    DeploymentSettings::instance().setApiBase(savedBase_);
    DeploymentSettings::instance().setTimeServer(savedTimeServer_);
    run([this] {
      sntp_.reset();
      backend_.reset();
    });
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
  QString savedBase_;
  QString savedTimeServer_;
  QThread thread_;
  QObject anchor_;
  std::unique_ptr<FakeBackend> backend_;
  std::unique_ptr<FakeSntp> sntp_;
};

}  // namespace bench
