#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

// Round photos of one size for list delegates, fetched through the manager
// that every NetworkImage shares (with its disk cache). Each address is
// fetched once and decoded off the UI thread straight to cover the size
// (PictureDecoder); its photo is kept clipped to a circle, so that painting a
// row costs one small pixmap. While an address
// loads, photo() gives a null pixmap; when it cannot be loaded, or its
// address names no file (never asked for), the error picture. Owned by its view; UI thread only.
class PhotoCache : public QObject {
  Q_OBJECT

 public:
  PhotoCache(QSize size, QPixmap errorPicture, QObject* parent = nullptr);

  // The ready photo, or a null pixmap while it loads (starting the fetch).
  QPixmap photo(const QString& url);
  bool isLoading(const QString& url) const;

  QSize size() const { return size_; }

 signals:
  void photoReady(const QString& url);

 private:
  void fetch(const QString& url);
  // The photo of `url` is ready (the error picture when `picture` is null).
  void settle(const QString& url, const QPixmap& picture);
  QPixmap round(const QPixmap& source) const;

  QSize size_;
  QPixmap error_;
  QHash<QString, QPixmap> ready_;
  QHash<QString, bool> loading_;
};
