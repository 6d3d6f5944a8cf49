// Time of one tab switch of the home shell: the tap, the controller's
// update, the page change and one repaint of the whole window, over many
// switches between the built tabs. Goal: every switch within a frame (95th
// percentile under 16 ms, the worst under 50 ms).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "../frame_goal.h"
#include "control/home/home_page_con.h"
#include "control/my_service.h"
#include "model/theme/apptheme.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/services.h"
#include "vesko/vesko.h"
#include "view/home/home_page.h"
#include "view/placeholder_screen.h"

namespace {

constexpr int kRounds = 30;

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  QApplication application(argc, argv);
  AppTheme::install();
  QTemporaryDir home;

  // A signed-in manager whose announcements are stored already: no request.
  auto service = std::make_shared<MyService>();
  service->sharedPreferences = Preferences::open(home.filePath("prefs.json"));
  Preferences& prefs = service->prefs();
  prefs.setString("id", "5");
  prefs.setString("rule", "2");
  prefs.setString("position", "MSL");
  prefs.setString("company", "talvor");
  prefs.setBool("isFirstLaunchApp", false);
  Services::instance().put(service);
  vesko::Vesko().init(QDir(home.path()).filePath("Documents").toStdString());
  vesko::Vesko().openBox<vesko::Value>("notifications");

  auto placeholder = [](const char* name) {
    return [name] { return new PlaceholderScreen(QString::fromLatin1(name), false); };
  };
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* navigator = new Navigator({{"/home", [] { return new HomePage; }},
                                   {"/profile", placeholder("/profile")},
                                   {"/AdvanceSearchView", placeholder("/AdvanceSearchView")}},
                                  0, &window);
  layout->addWidget(navigator);
  window.resize(1280, 720);
  window.show();
  navigator->startWith("/home");
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
  }
  auto con = Services::instance().find<HomePageCon>();
  if (!con) {
    std::fprintf(stderr, "bench_home: the home shell did not start\n");
    return 1;
  }
  // Every tab with a page is built once before the timing.
  const std::vector<int> tabs{4, 0, 1, 0, 3, 4, 1, 3, 0};
  for (int tab : tabs) {
    con->tapTab(tab);
    window.repaint();
    QApplication::processEvents();
  }

  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    for (int tab : tabs) {
      QElapsedTimer clock;
      clock.start();
      con->tapTab(tab);
      window.repaint();
      times.push_back(clock.nsecsElapsed() / 1e6);
      QApplication::processEvents();
    }
  }
  const int status = reportAgainstGoal("home tab switch with repaint", times, kFrameMs);
  navigator->dispose();
  Services::instance().reset();
  return status;
}
