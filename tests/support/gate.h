#pragma once

#include <qcoro/qcorosignal.h>
#include <QObject>

// Holds a fake answer until the test opens it.
class Gate : public QObject {
  Q_OBJECT
 signals:
  void opened();
};

inline QCoro::Task<> waitFor(Gate* gate) {
  co_await qCoro(gate, &Gate::opened);
}
