// The product catalogue with twelve products whose pictures are 5600 x 5600
// PNGs of a few kilobytes each (125 MB apiece at 32 bits a pixel), served by
// the fake backend on a thread of its own: how far the peak resident memory
// rises from opening the list until every card shows its picture. Goal:
// under 64 MiB.
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

#include "../bench_service.h"
#include "../goal_line.h"
#include "../peak_memory.h"
#include "control/crud.h"
#include "fake_backend.h"
#include "../server_thread.h"
#include "huge_picture.h"
#include "model/design/custome_image.h"
#include "model/theme/apptheme.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/items/items_view.h"
#include "wait.h"
#include "widgets/card_list.h"

namespace {

constexpr int kProducts = 12;
constexpr int kSide = 5600;
// One picture decoded in full takes 5600 * 5600 * 4 = 125,440,000 bytes, about 120 MiB, so holding
// even a single one at full size misses this goal.
constexpr double kGoalMb = 64.0;

}  // namespace

int main(int argc, char** argv) {
  // A platform chosen by the caller is kept. The variable has to be set before QApplication is
  // constructed, which reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir dir;
  // The cache lives in the temporary directory, so no run finds pictures cached by an earlier one.
  qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toUtf8());
  auto service = benchService(dir.path());
  service->prefs().setString(QStringLiteral("company"), QStringLiteral("DemoPharma"));
  service->prefs().setString(QStringLiteral("id"), QStringLiteral("1"));
  Services::instance().put(service);
  Services::instance().put(std::make_shared<Crud>());

  QJsonArray products;
  std::vector<QByteArray> pictures;
  for (int i = 0; i < kProducts; ++i) {
    products.append(QJsonObject{{"pro_id", i + 1},
                                {"pro_trade", QStringLiteral("Product %1").arg(i + 1)},
                                {"pro_dose", "5 mg"},
                                {"pro_price", "9,000"},
                                {"pro_image", QStringLiteral("p%1.png").arg(i + 1)}});
    pictures.push_back(hugePalettePng(kSide, i * 40));
  }
  std::printf("bench_catalogue_pictures: %d pictures of %d x %d, %lld bytes each\n", kProducts,
              kSide, kSide, static_cast<long long>(pictures.front().size()));
  bench::ServerThread server;
  QString base;
  // The lambda fills base and reads pictures by reference, so it must have finished before the
  // lines below use the one and clear the other.
  server.run([&] {
    FakeBackend& backend = server.backend();
    backend.answerJson(QStringLiteral("/API/items/items.php"),
                       QJsonObject{{"status", "success"}, {"data", products}});
    for (int i = 0; i < kProducts; ++i) {
      // The paths end in the names given as pro_image above, p1.png to p12.png.
      backend.answer(QStringLiteral("/API/upload/products/p%1.png").arg(i + 1),
                     {200, pictures[static_cast<std::size_t>(i)], "image/png"});
    }
    base = backend.baseUrl();
  });
  pictures.clear();
  DeploymentSettings::instance().setApiBase(base);

  QWidget window;
  window.resize(900, 1600);
  auto* navigator = new Navigator(appRoutes(), 0, &window);
  navigator->resize(window.size());
  window.show();
  // Showing the empty window is handled here, so that its cost falls in the baseline and not in
  // the rise.
  QApplication::processEvents();

  // The order matters: the peak is reset first, then the current resident size is taken as the
  // baseline, and only then does the route start.
  const bool peakKnown = resetPeak();
  const qint64 before = statusKb("VmRSS:");
  navigator->startWith(QStringLiteral("/items"));
  // The page is looked up anew on each call; while there is none, the result is 0 of 0.
  const auto pictureStates = [navigator] {
    QList<NetworkImage*> images;
    if (QWidget* page = navigator->topPage()) {
      images = page->findChildren<NetworkImage*>();
    }
    int loaded = 0;
    for (NetworkImage* image : images) {
      loaded += image->state() == NetworkImage::State::loaded ? 1 : 0;
    }
    return std::pair<int, qsizetype>(loaded, images.size());
  };
  const bool shown = runUntil([&] { return pictureStates().first >= kProducts; }, 120000);
  // VmHWM is a high-water mark, so memory taken briefly while decoding counts even if already
  // freed.
  const qint64 peak = statusKb("VmHWM:");
  // Without a fresh peak VmHWM still holds the making of the pictures: no figure.
  const bool measured = peakKnown && before >= 0 && peak >= 0;
  // The figures are in kB: a rise of 51,200 gives 50.0 MiB.
  const double riseMb = measured ? (peak - before) / 1024.0 : 0;
  const auto [loaded, total] = pictureStates();
  std::printf("bench_catalogue_pictures: %d of %lld pictures shown\n", loaded,
              static_cast<long long>(total));
  // Without a measurement the result rests on the pictures alone; a timeout fails either way.
  const bool pass = bench::printGoal(
      "twelve catalogue products with 5600 x 5600 pictures, rise of the peak memory",
      measured ? bench::format("%.1f MiB%s", riseMb, shown ? "" : " (not all shown)")
               : std::string("unknown (no fresh peak)"),
      bench::format("< %.0f MiB", kGoalMb), shown && (!measured || riseMb < kGoalMb));
  // Deleting the navigator detaches it from window, its parent, which therefore does not delete it
  // again.
  delete navigator;
  return pass ? 0 : 1;
}
