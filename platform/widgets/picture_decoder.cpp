#include "widgets/picture_decoder.h"

#include <qcoro/qcorofuture.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QPointer>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <algorithm>
#include <vector>

#include "widgets/png_rows.h"
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Source rows converted to 32 bits at once while a picture is reduced.
constexpr int kBandRows = 32;

// A full-size image this large is handed back to the system once dropped.
constexpr qsizetype kReleasedBytes = 4 * 1024 * 1024;

// glibc keeps a freed block of a thread's arena for the next request, but the
// next picture's full-size image need not fit in its place: the two would
// stand in memory side by side. Trimming returns the freed pages at once.
void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// The one decoding thread: pictures wait their turn, so only one full-size
// image stands in memory at a time. Parented to the application, whose end
// waits for the picture under way.
QThreadPool* decodingPool() {
  static QThreadPool* pool = [] {
    auto* made = new QThreadPool(QCoreApplication::instance());
    made->setMaxThreadCount(1);
    return made;
  }();
  return pool;
}

// Who gets a result, touched on the UI thread only.
struct Delivery {
  QPointer<QObject> context;
  std::function<void(PictureDecoder::Result)> done;
};

}  // namespace

QSize PictureDecoder::targetSize(QSize natural, Target target) {
  if (natural.isEmpty() || target.box.isEmpty()) {
    return natural;
  }
  if (target.mode == Qt::IgnoreAspectRatio) {
    return natural.boundedTo(target.box);
  }
  const QSize scaled = natural.scaled(target.box, target.mode);
  if (scaled.width() >= natural.width() || scaled.height() >= natural.height()) {
    return natural;
  }
  return scaled.expandedTo(QSize(1, 1));
}

QImage PictureDecoder::reduce(const QImage& source, QSize size) {
  if (source.isNull() || size.isEmpty()) {
    return {};
  }
  const int sourceWidth = source.width();
  const int sourceHeight = source.height();
  const int fx = std::max(1, sourceWidth / size.width());
  const int fy = std::max(1, sourceHeight / size.height());
  const QImage::Format format =
      source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  QImage boxed;
  if (fx == 1 && fy == 1) {
    // Less than twice the size: the smooth scale's 32-bit copy stays small.
    boxed = source;
  } else {
    // Each block of fx x fy pixels averaged, a band of rows converted at a
    // time; the result lies between one and two times the size wanted.
    const int boxedWidth = (sourceWidth + fx - 1) / fx;
    const int boxedHeight = (sourceHeight + fy - 1) / fy;
    boxed = QImage(boxedWidth, boxedHeight, format);
    if (boxed.isNull()) {
      return {};
    }
    std::vector<quint64> sums(static_cast<std::size_t>(boxedWidth) * 4);
    for (int by = 0; by < boxedHeight; ++by) {
      const int top = by * fy;
      const int rows = std::min(fy, sourceHeight - top);
      std::fill(sums.begin(), sums.end(), 0);
      for (int y = top; y < top + rows; y += kBandRows) {
        const int count = std::min(kBandRows, top + rows - y);
        const QImage band = source.copy(0, y, sourceWidth, count).convertToFormat(format);
        if (band.isNull()) {
          return {};
        }
        for (int r = 0; r < count; ++r) {
          const auto* line = reinterpret_cast<const QRgb*>(band.constScanLine(r));
          quint64* sum = sums.data();
          for (int x = 0; x < sourceWidth; x += fx, sum += 4) {
            const int end = std::min(sourceWidth, x + fx);
            for (int at = x; at < end; ++at) {
              const QRgb pixel = line[at];
              sum[0] += qAlpha(pixel);
              sum[1] += qRed(pixel);
              sum[2] += qGreen(pixel);
              sum[3] += qBlue(pixel);
            }
          }
        }
      }
      auto* out = reinterpret_cast<QRgb*>(boxed.scanLine(by));
      for (int bx = 0; bx < boxedWidth; ++bx) {
        const quint64 n = static_cast<quint64>(std::min(fx, sourceWidth - bx * fx)) * rows;
        const quint64* sum = &sums[static_cast<std::size_t>(bx) * 4];
        const auto mean = [n](quint64 total) { return static_cast<int>((total + n / 2) / n); };
        out[bx] = qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), mean(sum[0]));
      }
    }
  }
  if (boxed.size() == size) {
    return boxed;
  }
  return boxed.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

PictureDecoder::Result PictureDecoder::decodeNow(const QByteArray& bytes, Target target) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return decodeNow(&buffer, target);
}

PictureDecoder::Result PictureDecoder::decodeNow(QIODevice* device, Target target) {
  Result result;
  QByteArray format;
  {
    QImageReader header(device);
    result.natural = header.size();
    format = header.format();
  }
  if (!device->seek(0)) {
    return result;
  }
  const QSize size = targetSize(result.natural, target);
  const bool smaller = result.natural.isValid() && size != result.natural;
  if (smaller && format == "png") {
    PngRows rows = PngRows::reduce(device, size);
    if (rows.outcome != PngRows::Outcome::notStreamed) {
      result.image = std::move(rows.image);
      return result;
    }
    if (!device->seek(0)) {
      return result;
    }
  }
  QImageReader reader(device, format);
  // A JPEG is decoded at a fraction of its scale from its own data. Other
  // readers that take a scaled size decode the whole picture and scale a
  // 32-bit copy of it.
  if (smaller && (format == "jpeg" || format == "jpg")) {
    reader.setScaledSize(size);
    result.image = reader.read();
    return result;
  }
  QImage whole = reader.read();
  if (whole.isNull()) {
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    result.tooLarge = limit > 0 && result.natural.isValid() &&
                      qint64(result.natural.width()) * result.natural.height() * 4 > limit;
    return result;
  }
  if (!result.natural.isValid()) {
    result.natural = whole.size();
  }
  const QSize wanted = targetSize(whole.size(), target);
  if (wanted == whole.size()) {
    result.image = whole;
    return result;
  }
  result.image = reduce(whole, wanted);
  const qsizetype wholeBytes = whole.sizeInBytes();
  whole = QImage();
  if (wholeBytes >= kReleasedBytes) {
    releaseFreedMemory();
  }
  return result;
}

QPixmap PictureDecoder::decodeCached(const QByteArray& bytes,
                                     Target target,
                                     QObject* context,
                                     std::function<void(const QPixmap&)> done,
                                     Wanted* wanted) {
  const QString key = QStringLiteral("bytes:%1:%2@%3x%4:%5")
                          .arg(qHash(bytes, 0x5eed))
                          .arg(bytes.size())
                          .arg(target.box.width())
                          .arg(target.box.height())
                          .arg(static_cast<int>(target.mode));
  QPixmap cached;
  if (QPixmapCache::find(key, &cached)) {
    return cached;
  }
  // Bytes that did not decode are not tried again at every rebuild.
  static QSet<QString> unreadable;
  if (unreadable.contains(key)) {
    QMetaObject::invokeMethod(
        context, [done] { done(QPixmap()); }, Qt::QueuedConnection);
    return {};
  }
  Wanted asked = decode(bytes, target, context, [key, done = std::move(done)](Result result) {
    QPixmap picture;
    if (result.image.isNull()) {
      unreadable.insert(key);
    } else {
      picture = QPixmap::fromImage(std::move(result.image));
      QPixmapCache::insert(key, picture);
    }
    done(picture);
  });
  if (wanted) {
    *wanted = std::move(asked);
  }
  return {};
}

QCoro::Task<PictureDecoder::Result> PictureDecoder::decodeApart(QByteArray bytes, Target target) {
  auto promise = std::make_shared<QPromise<Result>>();
  QFuture<Result> future = promise->future();
  promise->start();
  decodingPool()->start([promise, bytes = std::move(bytes), target]() mutable {
    promise->addResult(decodeNow(bytes, target));
    bytes = QByteArray();
    promise->finish();
  });
  co_return co_await future;
}

void PictureDecoder::runInTurn(std::function<void()> work) {
  decodingPool()->start(std::move(work));
}

PictureDecoder::Wanted PictureDecoder::decode(QByteArray bytes,
                                              Target target,
                                              QObject* context,
                                              std::function<void(Result)> done) {
  auto wanted = std::make_shared<std::atomic_bool>(true);
  auto delivery = std::make_shared<Delivery>(Delivery{context, std::move(done)});
  QThreadPool* pool = decodingPool();
  pool->start([bytes = std::move(bytes), target, wanted, delivery, pool]() mutable {
    // Handed back to the UI thread in every case: the caller's callback and
    // what it holds are let go there only.
    Result result = wanted->load() ? decodeNow(bytes, target) : Result{};
    bytes = QByteArray();
    QMetaObject::invokeMethod(
        pool,
        [delivery = std::move(delivery), wanted, result = std::move(result)]() mutable {
          if (delivery->context && wanted->load()) {
            delivery->done(std::move(result));
          }
        },
        Qt::QueuedConnection);
  });
  return wanted;
}
