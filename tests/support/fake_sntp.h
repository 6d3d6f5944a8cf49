#pragma once

#include <QList>
#include <QObject>
#include <QUdpSocket>

// An SNTP server on 127.0.0.1 and a free UDP port whose clock runs
// `offsetMs` ahead of the local one. Before its real reply it can send decoys
// that a client must ignore (each carrying `decoyOffsetMs`), and it can stay
// silent or answer late. UI thread only.
class FakeSntp : public QObject {
  Q_OBJECT

 public:
  enum class Decoy {
    otherPort,       // a valid reply, but from another port
    tooShort,        // 47 bytes
    clientMode,      // mode 3
    zeroStratum,     // a kiss-o'-death
    wrongOriginate,  // answers some other request
  };

  FakeSntp();

  quint16 port() const { return socket_.localPort(); }
  // "127.0.0.1:PORT", for DeploymentSettings::setTimeServer.
  QString address() const;

  void setOffsetMs(qint64 offsetMs) { offsetMs_ = offsetMs; }
  void setDecoys(QList<Decoy> decoys, qint64 decoyOffsetMs) {
    decoys_ = std::move(decoys);
    decoyOffsetMs_ = decoyOffsetMs;
  }
  // When silent, only the decoys are sent.
  void setSilent(bool silent) { silent_ = silent; }
  // The real reply goes `delayMs` after the request (a slow time server).
  void setDelayMs(int delayMs) { delayMs_ = delayMs; }

  int requestsSeen() const { return requests_; }

 private:
  void onReadyRead();
  QByteArray reply(const QByteArray& request, qint64 offsetMs) const;

  QUdpSocket socket_;
  QUdpSocket other_;
  qint64 offsetMs_ = 0;
  qint64 decoyOffsetMs_ = 0;
  QList<Decoy> decoys_;
  bool silent_ = false;
  int delayMs_ = 0;
  int requests_ = 0;
};
