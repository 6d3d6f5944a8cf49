#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

// One SNTP exchange (RFC 4330) over UDP, as the network time uses it. Each
// query has its own socket, closed when it ends; several may run at once. UI
// thread only.

// A time server setting: "host" or "host:port" ("[v6]:port" for IPv6
// literals); the port defaults to 123.
struct SntpServer {
  QString host;
  quint16 port = 123;
};
SntpServer parseSntpServer(const QString& setting);

// T1, the local clock (ms since the epoch) put into the request, and the
// clock offset ((T2 - T1) + (T3 - T4)) / 2 in whole milliseconds.
struct SntpReading {
  qint64 t1Ms = 0;
  qint64 offsetMs = 0;
};

// A query that got no reading. `unreachable`: the server's host has no
// address, or nothing listens there (the host or its port refused); otherwise
// nothing valid came back in time or the socket failed otherwise.
class SntpError : public std::runtime_error {
 public:
  SntpError(const QString& message, bool unreachable)
      : std::runtime_error(message.toStdString()), unreachable_(unreachable) {}
  bool unreachable() const { return unreachable_; }

 private:
  bool unreachable_;
};

// Resolves the server's host, sends one request and waits, at most `waitMs`
// for the whole query, for a valid reply: from the server's address and port,
// at least 48 bytes, mode "server", stratum not 0, and an originate time that
// echoes the request's transmit time. Other datagrams are ignored. Throws
// SntpError "Could not resolve address for HOST.", "Received empty
// response." (no valid reply in time) or the socket's error text.
QCoro::Task<SntpReading> querySntp(QString server, int waitMs);

// The NTP time stamp (seconds since 1900, 32.32 fixed point) of a moment and
// back, in milliseconds since the Unix epoch.
QByteArray ntpTimestamp(qint64 unixMs);
qint64 unixMsOfNtp(const QByteArray& eightBytes);
