/*
 * Gathers a reply's body by signals: headers lead to checkDeclared, arriving bytes to
 * readAvailable, and either can end in refuse. Both hold to the same limit, so a reply that
 * declares no length is still stopped by the count of its bytes. take() reads the rest itself and
 * may refuse too, so tooLarge() is settled only after it.
 */
#include "bounded_body.h"

#include <QNetworkReply>

#include "state/fresh_pages.h"

namespace {

// Qt's own buffer of a reply: a few reads ahead of us, never the whole body.
constexpr qint64 kReplyBuffer = 1024 * 1024;

}  // namespace

BoundedBody::BoundedBody(QNetworkReply* reply, qint64 limit)
    : QObject(reply), reply_(reply), limit_(limit) {
  reply_->setReadBufferSize(kReplyBuffer);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &BoundedBody::checkDeclared);
  connect(reply_, &QIODevice::readyRead, this, &BoundedBody::readAvailable);
}

void BoundedBody::checkDeclared() {
  if (tooLarge_) {
    return;
  }
  const QVariant declared = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (!declared.isValid()) {
    return;
  }
  const qint64 length = declared.toLongLong();
  if (length > limit_) {
    refuse();
  } else if (length + kRoomPastBody > body_.capacity()) {
    body_.reserve(length + kRoomPastBody);  // one buffer of the right size, never regrown
    makePagesPresent(body_.data(), static_cast<std::size_t>(length));
  }
}

void BoundedBody::readAvailable() {
  while (!tooLarge_ && reply_->isOpen()) {
    const qint64 available = reply_->bytesAvailable();
    if (available <= 0) {
      return;
    }
    if (body_.size() + available > limit_) {
      refuse();
      return;
    }
    const qsizetype start = body_.size();
    body_.resize(start + available);
    const qint64 read = reply_->read(body_.data() + start, available);
    // read() may bring less than was available, or give -1: with 100 bytes held and 50 available,
    // -1 cuts the buffer back to 100.
    body_.resize(start + qMax<qint64>(read, 0));
    if (read <= 0) {
      return;
    }
  }
}

void BoundedBody::refuse() {
  // Set before abort(), which emits finished() at once: handlers run from there already see the
  // body as too large.
  tooLarge_ = true;
  body_ = QByteArray();
  reply_->abort();
}

QByteArray BoundedBody::take() {
  readAvailable();
  return tooLarge_ ? QByteArray() : std::move(body_);
}
