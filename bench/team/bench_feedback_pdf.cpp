// The feedback attachment of ten 12-megapixel photos (4000 x 3000 JPEGs), as
// the form makes it (its own thread, a picture at a time), against decoding
// the same pictures alone, in the same run: the median of a few rounds each,
// taken in turn. Goals: within 1.5 times of the decoding, and the peak
// resident memory rising by less than two decoded pictures. Then ten photos
// of a 50-megapixel camera (8160 x 6120 JPEGs), beyond what Qt decodes at
// once: the same memory goal, two decoded 12-megapixel photos.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "../images_pdf_time.h"
#include "../peak_memory.h"

namespace {

constexpr double kGoalRatio = 1.5;
constexpr int kPhotos = 10;
constexpr int kRounds = 3;
constexpr qint64 kDecodedKb = 4000LL * 3000 * 4 / 1024;
constexpr int kCameraWidth = 8160;
constexpr int kCameraHeight = 6120;

QStringList makePhotos(const QDir& folder) {
  QStringList paths;
  auto* random = QRandomGenerator::global();
  for (int i = 0; i < kPhotos; ++i) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int shelf = (y / 300 + i) % 2 == 0 ? 200 : 120;
        const int grain = random->bounded(20);
        line[x] = qRgb(shelf + grain / 2, shelf - grain / 3, (x / 50) % 255);
      }
    }
    paths << folder.filePath(QStringLiteral("shelf%1.jpg").arg(i));
    image.save(paths.last(), "JPG", 90);
  }
  return paths;
}

// One noisy photo of the camera's size, copied: the PDF writer reads each anew.
QStringList makeCameraPhotos(const QDir& folder) {
  QStringList paths;
  {
    QImage image(kCameraWidth, kCameraHeight, QImage::Format_RGB888);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
      uchar* line = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x) {
        const int grain = random->bounded(24);
        line[x * 3] = uchar(180 + grain);
        line[x * 3 + 1] = uchar((y / 400) * 12 + grain);
        line[x * 3 + 2] = uchar((x / 60) % 255);
      }
    }
    paths << folder.filePath(QStringLiteral("camera0.jpg"));
    if (!image.save(paths.last(), "JPG", 90)) {
      return {};
    }
  }
  for (int i = 1; i < kPhotos; ++i) {
    paths << folder.filePath(QStringLiteral("camera%1.jpg").arg(i));
    QFile::copy(paths.first(), paths.last());
  }
  return paths;
}

double decodeMs(const QStringList& paths) {
  QElapsedTimer clock;
  clock.start();
  qint64 pixels = 0;
  for (const QString& path : paths) {
    QImageReader reader(path);
    pixels += reader.read().sizeInBytes();
  }
  return pixels > 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

double pdfMs(const QStringList& paths) {
  return bench::imagesPdfMs(paths, QStringLiteral("bench-feedback.pdf"), "bench_feedback_pdf");
}

using bench::median;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir home;
  qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
  QApplication application(argc, argv);
  const QStringList paths = makePhotos(QDir(home.path()));

  // The memory first, on a fresh peak.
  const bool peakKnown = resetPeak();
  const qint64 before = statusKb("VmHWM:");
  if (pdfMs(paths) < 0) {
    return 1;
  }
  const qint64 rise = statusKb("VmHWM:") - before;

  std::vector<double> ours;
  std::vector<double> peer;
  for (int round = 0; round < kRounds; ++round) {
    const double made = pdfMs(paths);
    const double decoded = decodeMs(paths);
    if (made < 0 || decoded < 0) {
      return 1;
    }
    ours.push_back(made);
    peer.push_back(decoded);
  }
  const double ratio = median(ours) / median(peer);
  const bool timeOk = ratio <= kGoalRatio;
  const bool memoryOk = !peakKnown || before < 0 || rise < 2 * kDecodedKb;
  std::printf("feedback PDF of %d photos of 4000 x 3000 (median of %d): %.0f ms\n", kPhotos,
              kRounds, median(ours));
  std::printf("decoding them alone: %.0f ms\n", median(peer));
  std::printf("ratio %.2f (goal <= %.1f): %s\n", ratio, kGoalRatio, timeOk ? "PASS" : "FAIL");
  if (peakKnown && before >= 0) {
    std::printf("peak memory rise %lld kB (goal < %lld kB, two decoded photos): %s\n",
                static_cast<long long>(rise), static_cast<long long>(2 * kDecodedKb),
                memoryOk ? "PASS" : "FAIL");
  } else {
    std::printf("peak memory: unknown here\n");
  }

  const QStringList cameraPhotos = makeCameraPhotos(QDir(home.path()));
  if (cameraPhotos.isEmpty()) {
    std::fprintf(stderr, "bench_feedback_pdf: the camera photo cannot be made\n");
    return 1;
  }
  const bool cameraPeakKnown = resetPeak();
  const qint64 cameraBefore = statusKb("VmHWM:");
  const double cameraMs = pdfMs(cameraPhotos);
  if (cameraMs < 0) {
    return 1;
  }
  const qint64 cameraRise = statusKb("VmHWM:") - cameraBefore;
  const bool cameraOk = !cameraPeakKnown || cameraBefore < 0 || cameraRise < 2 * kDecodedKb;
  std::printf("feedback PDF of %d photos of %d x %d: %.0f ms (%lld kB each)\n", kPhotos,
              kCameraWidth, kCameraHeight, cameraMs,
              static_cast<long long>(QFileInfo(cameraPhotos.first()).size() / 1024));
  if (cameraPeakKnown && cameraBefore >= 0) {
    std::printf("peak memory rise %lld kB (goal < %lld kB, two decoded 12-megapixel photos): %s\n",
                static_cast<long long>(cameraRise), static_cast<long long>(2 * kDecodedKb),
                cameraOk ? "PASS" : "FAIL");
  }
  return timeOk && memoryOk && cameraOk ? 0 : 1;
}
