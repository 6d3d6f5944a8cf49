/*
 * Serves round photos by address from memory, fetching on the first request. An address moves from
 * loading_ to ready_ through settle(), which stores the clipped photo or the error picture and
 * then emits photoReady(). Entries stay in ready_ for the cache's life, so a failed address is not
 * tried again.
 */
#include "photo_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>

#include "network_image.h"
#include "picture_decoder.h"
#include "services/bounded_body.h"

PhotoCache::PhotoCache(QSize size, QPixmap errorPicture, QObject* parent)
    : QObject(parent), size_(size) {
  error_ = round(errorPicture);
}

bool PhotoCache::isLoading(const QString& url) const {
  return loading_.contains(url);
}

QPixmap PhotoCache::photo(const QString& url) {
  if (auto it = ready_.constFind(url); it != ready_.constEnd()) {
    return *it;
  }
  if (!loading_.contains(url)) {
    fetch(url);
  }
  // Looked up again because fetch() stores the error picture at once for an address it refuses,
  // without a signal.
  return ready_.value(url);
}

void PhotoCache::fetch(const QString& url) {
  // Backend addresses naming a file only: never a local file, and no
  // request for a record without a picture.
  const QUrl address(url);
  if (!NetworkImage::isFetchable(address)) {
    ready_.insert(url, error_);
    return;
  }
  loading_.insert(url, true);
  BoundedBody* body = nullptr;
  QNetworkReply* reply = NetworkImage::fetchPicture(address, &body);
  QPointer<PhotoCache> self(this);
  // The reply is the context, not the cache, so it is still deleted when the cache has gone first.
  connect(reply, &QNetworkReply::finished, reply, [self, reply, body, url] {
    reply->deleteLater();
    if (!self) {
      return;
    }
    const QByteArray bytes = body->take();
    if (reply->error() != QNetworkReply::NoError || body->tooLarge()) {
      self->settle(url, {});
      return;
    }
    // Decoded covering the photo's size, never kept at the size of its file.
    PictureDecoder::decode(bytes, {self->size_, Qt::KeepAspectRatioByExpanding}, self,
                           [self, url](PictureDecoder::Result result) {
                             self->settle(url, QPixmap::fromImage(std::move(result.image)));
                           });
  });
}

// Both tables are updated before the signal, so a listener calling photo() gets the picture.
void PhotoCache::settle(const QString& url, const QPixmap& picture) {
  loading_.remove(url);
  ready_.insert(url, picture.isNull() ? error_ : round(picture));
  emit photoReady(url);
}

QPixmap PhotoCache::round(const QPixmap& source) const {
  QPixmap result(size_);
  result.fill(Qt::transparent);
  if (source.isNull()) {
    return result;
  }
  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath clip;
  clip.addEllipse(QRectF(QPointF(0, 0), QSizeF(size_)));
  painter.setClipPath(clip);
  // Scaled to cover and centred: an 80x40 source in a 40x40 photo is drawn from x = -20, losing 20
  // pixels each side.
  const QSizeF scaled = QSizeF(source.size()).scaled(QSizeF(size_), Qt::KeepAspectRatioByExpanding);
  const QRectF target((size_.width() - scaled.width()) / 2, (size_.height() - scaled.height()) / 2,
                      scaled.width(), scaled.height());
  painter.drawPixmap(target, source, QRectF(source.rect()));
  return result;
}
