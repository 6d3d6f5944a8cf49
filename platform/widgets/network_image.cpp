#include "network_image.h"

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
#include <QStandardPaths>
#include <QTimer>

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
  // stateChanged hears even an immediate failure.
  QTimer::singleShot(0, this, [this] { fetch(); });
}

QSize NetworkImage::sizeHint() const {
  return args_.size.isValid() ? args_.size : QSize(100, 100);
}

void NetworkImage::fetch() {
  // Addresses come from the backend: a file address would read a local file
  // (on Windows "file://host/share" opens a network share).
  const QString scheme = args_.url.scheme().toLower();
  if (!args_.url.isValid() || args_.url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    finish({}, false);
    return;
  }
  const QString key = QStringLiteral("net:") + args_.url.toString();
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) {
    picture_ = cached;
    finish({}, true);
    return;
  }
  BoundedBody* body = nullptr;
  QNetworkReply* reply = fetchPicture(args_.url, &body);
  QPointer<NetworkImage> self(this);
  connect(reply, &QNetworkReply::finished, reply, [self, reply, body, key] {
    reply->deleteLater();
    if (!self) {
      return;
    }
    // A picture past its limit is not read further: the error picture.
    const QByteArray bytes = body->take();
    const bool ok = reply->error() == QNetworkReply::NoError && !body->tooLarge();
    if (ok && self->picture_.loadFromData(bytes)) {
      QPixmapCache::insert(key, self->picture_);
      self->finish(bytes, true);
    } else {
      self->finish({}, false);
    }
  });
}

void NetworkImage::finish(const QByteArray&, bool ok) {
  state_ = ok ? State::loaded : State::failed;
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
  const QPixmap& source = state_ == State::loaded ? picture_ : args_.errorPicture;
  if (source.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (args_.oval) {
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    painter.setClipPath(clip);
  }
  if (args_.fit == Fit::fill) {
    painter.drawPixmap(rect(), source);
    return;
  }
  // Cover: scaled to fill the box, the middle of the picture kept.
  const QSizeF scaled =
      QSizeF(source.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2,
                      scaled.width(), scaled.height());
  painter.drawPixmap(target, source, QRectF(source.rect()));
}
