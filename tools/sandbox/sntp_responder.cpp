/*
 * Answers SNTP client requests on the loopback address from the machine's own clock. listen binds
 * the socket and connects its readyRead signal to answer, which builds a 48-byte reply for each
 * valid request.
 */
#include "sntp_responder.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QtEndian>

namespace {

constexpr quint64 kNtpEpochOffset = 2208988800ULL;  // 1900-01-01 to 1970-01-01, in seconds

// Writes 8 big-endian bytes: seconds since 1900, then the fraction in units of 1/2^32 second. 1500
// ms after the 1970 epoch gives 2208988801 and 0x80000000.
void putTimestamp(char* at, qint64 msecsSinceEpoch) {
  const quint64 seconds = quint64(msecsSinceEpoch / 1000) + kNtpEpochOffset;
  const quint64 fraction = (quint64(msecsSinceEpoch % 1000) << 32) / 1000;
  qToBigEndian<quint32>(quint32(seconds), at);
  qToBigEndian<quint32>(quint32(fraction), at + 4);
}

}  // namespace

bool SntpResponder::listen(quint16 port) {
  if (!socket_.bind(QHostAddress::LocalHost, port)) {
    return false;
  }
  connect(&socket_, &QUdpSocket::readyRead, this, &SntpResponder::answer);
  return true;
}

void SntpResponder::answer() {
  // One signal can stand for several waiting datagrams, so the queue is emptied here.
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram request = socket_.receiveDatagram();
    const QByteArray bytes = request.data();
    if (bytes.size() < 48 || (bytes[0] & 0x07) != 3) {
      continue;  // not a client request
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QByteArray reply(48, '\0');
    // A first byte of 0x23 (version 4, client) is answered with 0x24 (version 4, server).
    reply[0] = char((bytes[0] & 0x38) | 0x04);  // no leap warning, the client's version, server
    reply[1] = 2;                               // stratum
    reply[2] = bytes[2];
    reply[3] = char(-20);
    reply.replace(12, 4, "LOCL");
    putTimestamp(reply.data() + 16, now);    // reference
    reply.replace(24, 8, bytes.mid(40, 8));  // originate: the request's transmit time
    putTimestamp(reply.data() + 32, now);    // receive
    putTimestamp(reply.data() + 40, now);    // transmit
    socket_.writeDatagram(reply, request.senderAddress(), request.senderPort());
  }
}
