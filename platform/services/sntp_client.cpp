#include "sntp_client.h"

#include <qcoro/qcorosignal.h>

#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

constexpr int kPacketSize = 48;
constexpr int kModeServer = 4;
// Seconds from 1900-01-01 (NTP era 0) to 1970-01-01.
constexpr qint64 kNtpToUnixSeconds = 2208988800LL;
constexpr qint64 kEraSeconds = 1LL << 32;

// The error a connected datagram socket holds (an ICMP answer), 0 when none.
int pendingSocketError(qintptr descriptor) {
#ifdef Q_OS_UNIX
  int error = 0;
  socklen_t size = sizeof error;
  if (descriptor >= 0 &&
      ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_ERROR, &error, &size) == 0) {
    return error;
  }
#else
  Q_UNUSED(descriptor);
#endif
  return 0;
}

// The exchange as a small state machine, so that the lookup, the socket's
// datagrams, its errors and the deadline all end it in one place.
class SntpQuery : public QObject {
  Q_OBJECT

 public:
  SntpQuery(SntpServer server, int waitMs) : server_(std::move(server)) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("Received empty response.")); });
    deadline_.start(waitMs);
  }

  void start() {
    // An address is used as it is: the lookup would ask for its name in reverse, a wait of tens
    // of milliseconds (and a question to the name servers) before every reading.
    if (QHostAddress address; address.setAddress(server_.host)) {
      connectTo(address);
      return;
    }
    lookupId_ = QHostInfo::lookupHost(server_.host, this, &SntpQuery::onLookup);
  }

  bool done() const { return done_; }
  const std::optional<SntpReading>& reading() const { return reading_; }
  const QString& error() const { return error_; }
  bool unreachable() const { return unreachable_; }

 signals:
  void finished();

 private:
  void onLookup(const QHostInfo& info) {
    lookupId_ = -1;
    if (done_) {
      return;
    }
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
      fail(QStringLiteral("Could not resolve address for %1.").arg(server_.host), true);
      return;
    }
    connectTo(info.addresses().first());
  }

  void connectTo(const QHostAddress& address) {
    address_ = address;
    // A connected socket hears the port-unreachable answer of a host where
    // nothing listens, so a server that is down fails at once as one that
    // cannot be reached, not at the deadline as one that said nothing.
    connect(&socket_, &QUdpSocket::readyRead, this, &SntpQuery::onReadyRead);
    connect(&socket_, &QUdpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
      fail(socket_.errorString(), isUnreachable(error));
    });
    connect(&socket_, &QUdpSocket::connected, this, &SntpQuery::send);
    socket_.connectToHost(address_, server_.port);
  }

  void send() {
    if (done_) {
      return;
    }
    QByteArray request(kPacketSize, '\0');
    request[0] = static_cast<char>((0 << 6) | (4 << 3) | 3);  // no warning, version 4, client
    t1Ms_ = QDateTime::currentMSecsSinceEpoch();
    transmit_ = ntpTimestamp(t1Ms_);
    request.replace(40, 8, transmit_);
    if (socket_.write(request) != kPacketSize) {
      fail(socket_.errorString(), isUnreachable(socket_.error()));
    }
  }

  static bool isUnreachable(int error) {
    return error == ECONNREFUSED || error == EHOSTUNREACH || error == ENETUNREACH;
  }

  static bool isUnreachable(QAbstractSocket::SocketError error) {
    return error == QAbstractSocket::ConnectionRefusedError ||
           error == QAbstractSocket::HostNotFoundError || error == QAbstractSocket::NetworkError;
  }

  void onReadyRead() {
    // The host's refusal arrives as a readiness with nothing to read; the
    // socket layer drops its error, so it is read here first.
    if (const int error = pendingSocketError(socket_.socketDescriptor())) {
      fail(QString::fromLocal8Bit(std::strerror(error)), isUnreachable(error));
      return;
    }
    while (!done_ && socket_.hasPendingDatagrams()) {
      const QNetworkDatagram datagram = socket_.receiveDatagram();
      const qint64 t4Ms = QDateTime::currentMSecsSinceEpoch();
      if (isValidReply(datagram)) {
        const QByteArray data = datagram.data();
        const qint64 t2Ms = unixMsOfNtp(data.mid(32, 8));
        const qint64 t3Ms = unixMsOfNtp(data.mid(40, 8));
        reading_ = SntpReading{t1Ms_, ((t2Ms - t1Ms_) + (t3Ms - t4Ms)) / 2};
        finish();
      }
    }
  }

  // A reply from elsewhere, a short or malformed one, or an answer to another
  // request must not set the clock.
  bool isValidReply(const QNetworkDatagram& datagram) const {
    const QByteArray data = datagram.data();
    if (!datagram.isValid() || datagram.senderPort() != server_.port ||
        !sameAddress(datagram.senderAddress(), address_) || data.size() < kPacketSize) {
      return false;
    }
    const int mode = static_cast<unsigned char>(data[0]) & 0x7;
    const int stratum = static_cast<unsigned char>(data[1]);
    return mode == kModeServer && stratum != 0 && data.mid(24, 8) == transmit_;
  }

  static bool sameAddress(const QHostAddress& a, const QHostAddress& b) {
    return a.isEqual(b, QHostAddress::TolerantConversion);
  }

  void fail(const QString& error, bool unreachable = false) {
    if (done_) {
      return;
    }
    error_ = error;
    unreachable_ = unreachable;
    finish();
  }

  void finish() {
    done_ = true;
    deadline_.stop();
    if (lookupId_ >= 0) {
      QHostInfo::abortHostLookup(lookupId_);
      lookupId_ = -1;
    }
    socket_.close();
    emit finished();
  }

  SntpServer server_;
  QTimer deadline_;
  QUdpSocket socket_;
  QHostAddress address_;
  QByteArray transmit_;
  qint64 t1Ms_ = 0;
  int lookupId_ = -1;
  bool done_ = false;
  bool unreachable_ = false;
  std::optional<SntpReading> reading_;
  QString error_;
};

}  // namespace

SntpServer parseSntpServer(const QString& setting) {
  SntpServer server;
  QString host = setting.trimmed();
  QString port;
  if (host.startsWith(QLatin1Char('['))) {
    const qsizetype close = host.indexOf(QLatin1Char(']'));
    if (close > 0) {
      port = host.mid(close + 1).startsWith(QLatin1Char(':')) ? host.mid(close + 2) : QString();
      host = host.mid(1, close - 1);
    }
  } else if (host.count(QLatin1Char(':')) == 1) {
    port = host.section(QLatin1Char(':'), 1);
    host = host.section(QLatin1Char(':'), 0, 0);
  }
  bool ok = false;
  const uint number = port.toUInt(&ok);
  if (ok && number > 0 && number <= 65535) {
    server.port = static_cast<quint16>(number);
  }
  server.host = host;
  return server;
}

QByteArray ntpTimestamp(qint64 unixMs) {
  const qint64 ntpMs = unixMs + kNtpToUnixSeconds * 1000;
  const quint32 seconds = static_cast<quint32>(ntpMs / 1000);  // wraps into the current era
  const quint32 fraction = static_cast<quint32>(((ntpMs % 1000) << 32) / 1000);
  QByteArray bytes(8, '\0');
  qToBigEndian(seconds, bytes.data());
  qToBigEndian(fraction, bytes.data() + 4);
  return bytes;
}

qint64 unixMsOfNtp(const QByteArray& eightBytes) {
  const qint64 seconds = qFromBigEndian<quint32>(eightBytes.constData());
  const qint64 fraction = qFromBigEndian<quint32>(eightBytes.constData() + 4);
  // With the high bit clear the stamp lies in era 1 (from 2036 on).
  const qint64 eraSeconds = (seconds & 0x80000000LL) ? seconds : seconds + kEraSeconds;
  return (eraSeconds - kNtpToUnixSeconds) * 1000 + ((fraction * 1000 + (1LL << 31)) >> 32);
}

QCoro::Task<SntpReading> querySntp(QString server, int waitMs) {
  auto query = std::make_unique<SntpQuery>(parseSntpServer(server), waitMs);
  query->start();
  if (!query->done()) {
    co_await qCoro(query.get(), &SntpQuery::finished);
  }
  if (!query->reading()) {
    throw SntpError(query->error(), query->unreachable());
  }
  co_return *query->reading();
}

#include "sntp_client.moc"
