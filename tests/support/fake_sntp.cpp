/*
 * Answers SNTP requests on a loopback UDP port with a clock shifted by a set offset. For each
 * request it first sends the scripted decoys, replies with one thing wrong in each, and then the
 * proper reply: at once, after a delay, or not at all when silent. Building a reply relies on the
 * receive loop having turned away requests under 48 bytes.
 */
#include "fake_sntp.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimer>
#include <QtEndian>

namespace {

// Written out here rather than borrowed from the client, so that a wrong
// conversion there cannot cancel itself out.
QByteArray ntpStamp(qint64 unixMs) {
  // NTP counts seconds from 1900, hence the added constant, and fractions in units of 1/2^32
  // second: 1500 ms gives 2208988801 and 2^31.
  const quint64 seconds = static_cast<quint64>(unixMs / 1000) + 2208988800ULL;
  const quint64 fraction = (static_cast<quint64>(unixMs % 1000) << 32) / 1000;
  QByteArray bytes(8, '\0');
  qToBigEndian(static_cast<quint32>(seconds), bytes.data());
  qToBigEndian(static_cast<quint32>(fraction), bytes.data() + 4);
  return bytes;
}

}  // namespace

FakeSntp::FakeSntp() {
  socket_.bind(QHostAddress::LocalHost, 0);
  other_.bind(QHostAddress::LocalHost, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &FakeSntp::onReadyRead);
}

QString FakeSntp::address() const {
  return QStringLiteral("127.0.0.1:%1").arg(port());
}

QByteArray FakeSntp::reply(const QByteArray& request, qint64 offsetMs) const {
  QByteArray packet(48, '\0');
  packet[0] = static_cast<char>((4 << 3) | 4);  // version 4, server
  packet[1] = 2;                                // stratum
  packet[2] = 6;
  packet[3] = static_cast<char>(-20);
  const qint64 now = QDateTime::currentMSecsSinceEpoch() + offsetMs;
  packet.replace(16, 8, ntpStamp(now - 1000));  // reference
  packet.replace(24, 8, request.mid(40, 8));    // originate = the client's transmit
  packet.replace(32, 8, ntpStamp(now));         // receive
  packet.replace(40, 8, ntpStamp(now));         // transmit
  return packet;
}

void FakeSntp::onReadyRead() {
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_.receiveDatagram();
    if (datagram.data().size() < 48) {
      continue;
    }
    ++requests_;
    const QHostAddress to = datagram.senderAddress();
    const quint16 port = static_cast<quint16>(datagram.senderPort());
    // The decoys carry an offset of their own, so a client that took one would show it in its
    // result.
    for (Decoy decoy : decoys_) {
      QByteArray packet = reply(datagram.data(), decoyOffsetMs_);
      switch (decoy) {
        case Decoy::otherPort:
          other_.writeDatagram(packet, to, port);
          continue;
        case Decoy::tooShort:
          packet.chop(1);
          break;
        case Decoy::clientMode:
          packet[0] = static_cast<char>((4 << 3) | 3);
          break;
        case Decoy::zeroStratum:
          packet[1] = 0;
          break;
        case Decoy::wrongOriginate:
          // Byte 31 is the last of the originate stamp, and a XOR with a nonzero value is sure to
          // change it.
          packet[31] = static_cast<char>(packet[31] ^ 0x5A);
          break;
      }
      socket_.writeDatagram(packet, to, port);
    }
    if (silent_) {
      continue;
    }
    if (delayMs_ == 0) {
      socket_.writeDatagram(reply(datagram.data(), offsetMs_), to, port);
      continue;
    }
    const QByteArray request = datagram.data();
    // The reply is made when the timer fires, so its receive and transmit stamps both lie after
    // the delay, which looks to the client like time on the way.
    QTimer::singleShot(delayMs_, this, [this, request, to, port] {
      socket_.writeDatagram(reply(request, offsetMs_), to, port);
    });
  }
}
