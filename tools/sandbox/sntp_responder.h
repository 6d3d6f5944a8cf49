#pragma once

#include <QObject>
#include <QUdpSocket>

// Answers SNTP requests on a loopback UDP port with the local clock, so that
// the application finds its network time without leaving the machine.
class SntpResponder : public QObject {
  Q_OBJECT

 public:
  // Binds 127.0.0.1:`port` (0: a free port); false when that fails.
  bool listen(quint16 port);
  quint16 port() const { return socket_.localPort(); }

 private:
  void answer();

  QUdpSocket socket_;
};
