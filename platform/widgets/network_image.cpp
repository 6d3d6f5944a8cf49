#include "network_image.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtMath>
#include <utility>

#include "services/answer_limits.h"
#include "services/bounded_body.h"
#include "services/own_files.h"

namespace {

// Every folder under `root`, and `root` itself, for the owner only.
void tightenFolders(const QString& root) {
  const QFileDevice::Permissions owner =
      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  QFile::setPermissions(root, owner);
  QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
  while (folders.hasNext()) {
    const QString folder = folders.next();
    if (QFileInfo(folder).permissions() != owner) {
      QFile::setPermissions(folder, owner);
    }
  }
}

// The disk cache of the pictures. Qt makes its folders as the umask allows
// (0755): the photos of the user's colleagues would be open to every account
// of the machine. Its folders are kept the owner's alone, also the ones it
// makes later for new pictures.
class OwnerOnlyDiskCache : public QNetworkDiskCache {
 public:
  explicit OwnerOnlyDiskCache(QObject* parent) : QNetworkDiskCache(parent) {}

  void insert(QIODevice* device) override {
    QNetworkDiskCache::insert(device);
    tightenFolders(cacheDirectory());
  }
};

}  // namespace

QNetworkAccessManager* NetworkImage::manager() {
  static QNetworkAccessManager* shared = [] {
    auto* manager = new QNetworkAccessManager(qApp);
    auto* cache = new OwnerOnlyDiskCache(manager);
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                               .filePath(QStringLiteral("images"));
    makeOwnerOnlyPath(folder);
    cache->setCacheDirectory(folder);
    tightenFolders(folder);
    cache->setMaximumCacheSize(200LL * 1024 * 1024);
    manager->setCache(cache);
    return manager;
  }();
  return shared;
}

bool NetworkImage::isFetchable(const QUrl& url) {
  // Addresses come from the backend: a file address would read a local file
  // (on Windows "file://host/share" opens a network share).
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.fileName().isEmpty();
}

QNetworkReply* NetworkImage::fetchPicture(const QUrl& url, BoundedBody** body) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(30000);
  QNetworkReply* reply = manager()->get(request);
  *body = new BoundedBody(reply, AnswerLimits::current().pictureBytes);
  return reply;
}

// One address fetched and decoded for one box, for every widget that waits
// for it.
struct PendingPicture {
  QString key;
  QList<QPointer<NetworkImage>> waiting;
  PictureDecoder::Wanted wanted;  // once the decoding is asked for

  static QHash<QString, std::weak_ptr<PendingPicture>>& inFlight() {
    static QHash<QString, std::weak_ptr<PendingPicture>> flights;
    return flights;
  }

  bool abandoned() {
    waiting.removeAll(QPointer<NetworkImage>());
    return waiting.isEmpty();
  }

  void forget() {
    auto& flights = inFlight();
    if (const auto found = flights.constFind(key);
        found != flights.constEnd() && found->lock().get() == this) {
      flights.erase(found);
    }
  }

  void settle(const QPixmap& picture, QSize natural) {
    forget();
    const QList<QPointer<NetworkImage>> served = std::exchange(waiting, {});
    for (const QPointer<NetworkImage>& image : served) {
      if (image) {
        image->pending_.reset();
        image->finish(picture, natural);
      }
    }
  }
};

namespace {

// The sizes the files of the pictures decoded so far hold, by address.
QHash<QString, QSize>& naturalSizes() {
  static QHash<QString, QSize> sizes;
  return sizes;
}

}  // namespace

NetworkImage::NetworkImage(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
  if (args_.size.isValid()) {
    setFixedSize(args_.size);
  }
  if (args_.placeholder) {
    placeholder_ = args_.placeholder();
    placeholder_->setParent(this);
    placeholder_->setGeometry(rect());
  }
  // Fetched after the constructor so that a caller connecting to
  // stateChanged hears even an immediate failure, and a caller fixing one
  // side of the box is decoded for it.
  QTimer::singleShot(0, this, [this] { fetch(); });
}

NetworkImage::~NetworkImage() {
  if (!pending_) {
    return;
  }
  pending_->waiting.removeAll(QPointer<NetworkImage>(this));
  if (pending_->abandoned()) {
    // Nobody waits for it any more: not decoded unless begun already, and a
    // later widget of that address starts afresh.
    if (pending_->wanted) {
      pending_->wanted->store(false);
    }
    pending_->forget();
  }
}

QSize NetworkImage::sizeHint() const {
  return args_.size.isValid() ? args_.size : QSize(100, 100);
}

PictureDecoder::Target NetworkImage::target() const {
  const QScreen* shownOn = screen();
  const QSize screenSize = shownOn ? shownOn->size() : QSize(1920, 1080);
  const bool fixedWidth = minimumWidth() == maximumWidth();
  const bool fixedHeight = minimumHeight() == maximumHeight();
  const QSize box(fixedWidth ? maximumWidth() : screenSize.width(),
                  fixedHeight ? maximumHeight() : screenSize.height());
  const Qt::AspectRatioMode mode =
      args_.fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
  const qreal ratio = devicePixelRatioF();
  return {QSize(qCeil(box.width() * ratio), qCeil(box.height() * ratio)), mode};
}

void NetworkImage::fetch() {
  if (!isFetchable(args_.url)) {
    missing_ = args_.url.isValid() && args_.url.fileName().isEmpty();
    finish({}, {});
    return;
  }
  const PictureDecoder::Target want = target();
  const QString address = args_.url.toString();
  const QString key = QStringLiteral("net:%1@%2x%3:%4")
                          .arg(address)
                          .arg(want.box.width())
                          .arg(want.box.height())
                          .arg(static_cast<int>(want.mode));
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) {
    finish(cached, naturalSizes().value(address, cached.size()));
    return;
  }
  auto& flights = PendingPicture::inFlight();
  if (const std::shared_ptr<PendingPicture> running = flights.value(key).lock()) {
    running->waiting << QPointer<NetworkImage>(this);
    pending_ = running;
    return;
  }
  auto pending = std::make_shared<PendingPicture>();
  pending->key = key;
  pending->waiting << QPointer<NetworkImage>(this);
  flights.insert(key, pending);
  pending_ = pending;
  BoundedBody* body = nullptr;
  QNetworkReply* reply = fetchPicture(args_.url, &body);
  connect(reply, &QNetworkReply::finished, reply, [pending, reply, body, want, address] {
    reply->deleteLater();
    // A picture past its limit is not read further: the error picture.
    const QByteArray bytes = body->take();
    const bool ok = reply->error() == QNetworkReply::NoError && !body->tooLarge();
    if (!ok || pending->abandoned()) {
      pending->settle({}, {});
      return;
    }
    pending->wanted = PictureDecoder::decode(
        bytes, want, manager(), [pending, address](PictureDecoder::Result result) {
          QPixmap picture;
          if (!result.image.isNull()) {
            picture = QPixmap::fromImage(std::move(result.image));
            QPixmapCache::insert(pending->key, picture);
            naturalSizes().insert(address, result.natural);
          }
          pending->settle(picture, result.natural);
        });
  });
}

void NetworkImage::finish(const QPixmap& picture, QSize natural) {
  picture_ = picture;
  natural_ = picture.isNull() ? QSize() : natural;
  state_ = picture.isNull() ? State::failed : State::loaded;
  if (placeholder_) {
    placeholder_->hide();
  }
  update();
  emit stateChanged(state_);
}

void NetworkImage::resizeEvent(QResizeEvent*) {
  if (placeholder_) {
    placeholder_->setGeometry(rect());
  }
}

void NetworkImage::paintEvent(QPaintEvent*) {
  if (state_ == State::loading) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (missing_ && args_.drawMissing) {
    args_.drawMissing(painter, QRectF(rect()));
    return;
  }
  const bool loaded = state_ == State::loaded;
  const QPixmap& source = loaded ? picture_ : args_.errorPicture;
  if (source.isNull()) {
    return;
  }
  if (args_.oval) {
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    painter.setClipPath(clip);
  }
  // Never stretched: a picture covers the box (its middle kept) or lies whole
  // inside it; the error picture always lies whole inside it.
  const Qt::AspectRatioMode mode =
      loaded && args_.fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
  const QSizeF scaled = QSizeF(source.size()).scaled(QSizeF(size()), mode);
  const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                      scaled.width(), scaled.height());
  painter.drawPixmap(target, source, QRectF(source.rect()));
}
