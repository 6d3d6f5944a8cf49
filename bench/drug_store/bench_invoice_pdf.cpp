// Time of the invoice PDF of 10 pictures of 4000 x 3000, as the invoice form
// makes it (its own folder, its own thread, each picture placed stretched
// over its page), against QPainter drawing the same
// pictures into a QPdfWriter alone, in the same run: the median of a few
// rounds each, taken in turn. Goal: within 1.5 times of the peer.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "../goal_line.h"
#include "../images_pdf_time.h"

namespace {

constexpr double kGoalRatio = 1.5;
constexpr int kPictures = 10;
constexpr int kRounds = 3;

// Photographs of an invoice: smooth paper with noisy print, as JPEG.
QStringList makePictures(const QDir& folder) {
  QStringList paths;
  auto* random = QRandomGenerator::global();
  for (int i = 0; i < kPictures; ++i) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int ink = (x / 40 + y / 25 + i) % 7 == 0 ? 90 : 235;
        const int grain = random->bounded(24);
        line[x] = qRgb(ink + grain / 2, ink + grain / 3, ink - grain / 2);
      }
    }
    paths << folder.filePath(QStringLiteral("invoice%1.jpg").arg(i));
    image.save(paths.last(), "JPG", 90);
  }
  return paths;
}

double peerMs(const QStringList& paths, const QString& target) {
  QElapsedTimer clock;
  clock.start();
  QPdfWriter writer(target);
  QPainter painter(&writer);
  for (int i = 0; i < paths.size(); ++i) {
    if (i > 0) {
      writer.newPage();
    }
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), QImage(paths[i]));
  }
  painter.end();
  return clock.nsecsElapsed() / 1e6;
}

double formMs(const QStringList& paths) {
  return bench::imagesPdfMs(paths, QStringLiteral("bench-invoice.pdf"), "bench_drug_store");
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
  const QStringList paths = makePictures(QDir(home.path()));

  std::vector<double> form;
  std::vector<double> peer;
  for (int round = 0; round < kRounds; ++round) {
    const double ours = formMs(paths);
    if (ours < 0) {
      return 1;
    }
    form.push_back(ours);
    peer.push_back(peerMs(paths, home.filePath(QStringLiteral("peer.pdf"))));
  }
  const double ours = median(form);
  const double theirs = median(peer);
  const double ratio = ours / theirs;
  std::printf("invoice PDF of %d pictures of 4000 x 3000 (median of %d): %.0f ms\n", kPictures,
              kRounds, ours);
  std::printf("QPainter on a QPdfWriter alone: %.0f ms\n", theirs);
  const bool pass =
      bench::printRatioGoal("invoice PDF / QPainter on a QPdfWriter alone", ratio, kGoalRatio);
  return pass ? 0 : 1;
}
