#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QtGlobal>
#include <functional>

class QNetworkReply;

// Reads a reply's body as it arrives, into one buffer, up to `limit` bytes.
// An answer that announces more, or brings more, is aborted at once and
// marked too large; nothing of it is kept. Reading as the bytes come keeps
// the reply's own buffer small, so a large answer is never held twice.
// Attach it before the reply has data; it lives no longer than the reply
// (its child). UI thread only.
class BoundedBody : public QObject {
 public:
  BoundedBody(QNetworkReply* reply, qint64 limit);

  // Called with the body so far each time more of it has come (never once it
  // is too large), so that it can be read while the rest comes, and with the
  // length the answer says it has (-1 when it does not).
  void setOnArrived(std::function<void(QByteArrayView body, qint64 declared)> onArrived) {
    onArrived_ = std::move(onArrived);
  }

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
  qint64 declared_ = -1;
  std::function<void(QByteArrayView, qint64)> onArrived_;
};
