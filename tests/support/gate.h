#pragma once

#include <qcoro/qcorosignal.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Holds a fake answer until the test opens it (emit opened()). A gate that
// goes opens as it goes, if it has not yet, and what waits on it resumes
// before it has gone: a wait on a signal resumes through an event queued to
// the gate, which its end would drop, and the coroutine asleep there would
// outlive its test (and show as a leak). UI thread only.
class Gate : public QObject {
  Q_OBJECT

 public:
  Gate() {
    connect(this, &Gate::opened, this, [this] { wasOpened_ = true; });
  }
  ~Gate() override {
    if (!wasOpened_) {
      emit opened();
    }
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

 signals:
  void opened();

 private:
  bool wasOpened_ = false;
};

inline QCoro::Task<> waitFor(Gate* gate) {
  co_await qCoro(gate, &Gate::opened);
}
