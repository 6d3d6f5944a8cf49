#pragma once

#include <QByteArray>
#include <QObject>
#include <QtGlobal>

class QNetworkReply;

// Reads a reply's body as it arrives, into one buffer, up to `limit` bytes.
// An answer that announces more, or brings more, is aborted at once and
// marked too large; nothing of it is kept. Reading as the bytes come keeps
// the reply's own buffer small, so a large answer is never held twice.
// A body of the length it says it has gets one buffer with room past its end
// for a parser that reads a little beyond (kRoomPastBody). Attach it before the
// reply has data; it lives no longer than the reply (its child). UI thread only.
class BoundedBody : public QObject {
 public:
  static constexpr qint64 kRoomPastBody = 64;

  BoundedBody(QNetworkReply* reply, qint64 limit);

  bool tooLarge() const { return tooLarge_; }
  qint64 limit() const { return limit_; }
  // Reads what is left and hands the body over (empty when too large).
  QByteArray take();

 private:
  void checkDeclared();
  void readAvailable();
  void refuse();

  QNetworkReply* reply_;
  qint64 limit_;
  QByteArray body_;
  bool tooLarge_ = false;
};
