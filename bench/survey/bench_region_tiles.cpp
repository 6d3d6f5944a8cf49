// bench_region_tiles: "Survey By Region" ("/SurveyRegionAdminView") on the application's route
// against the fake backend (on a thread of its own), in an open window in the application's
// theme and font:
//   - opening it with 20,000 regions, three times: from the opening to the first painted tiles,
//     the longest stretch of the UI thread meanwhile (goal under 50 ms) and the widgets of its
//     tiles (under 300);
//   - with 5,000 regions: a page scrolled from the top to the end and back, one page a step, and
//     filter keystrokes (the one that brings all of them back included), each with the events it
//     posts and the page's repaint: goal the 95th percentile under one frame (16 ms), the worst
//     under three (50 ms).
// A run whose tiles show no region of the answer fails. Exits 1 when a goal fails.
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../bench_service.h"
#include "../frame_goal.h"
#include "../goal_line.h"
#include "../loop_stretches.h"
#include "../server_thread.h"
#include "control/crud.h"
#include "model/design/custom_text_form_field.h"
#include "model/theme/apptheme.h"
#include "regions_answer.h"
#include "routes.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "view/survey/surveyregionadmin.h"
#include "view/survey/surveyregionadmin_tile.h"
#include "wait.h"
#include "widgets/card_list.h"

namespace {

constexpr int kOpeningRegions = 20000;
constexpr int kStepRegions = 5000;
constexpr int kRounds = 3;
constexpr double kStretchMs = 50;
constexpr qsizetype kWidgets = 300;

// Whether a tile in view shows a region of the answer.
bool showsRegions(SurveyRegionAdminView* screen) {
  CardList* list = screen->tiles();
  const auto [first, last] = list->rowsWithCards();
  for (int row = first; row >= 0 && row <= last; ++row) {
    auto* tile = qobject_cast<surveyregionadmin::CategoryTile*>(list->cardForRow(row));
    if (tile && tile->isVisible() && tile->title().contains(QLatin1Char(' '))) {
      return true;
    }
  }
  return false;
}

class Bench {
 public:
  Bench(StepTimedApplication& app, const QString& home) : app_(app), home_(home) {}

  // The screen opened in a fresh window, once its tiles show `count` regions; null when they
  // never do. The opening's longest stretch is in the application's watch.
  SurveyRegionAdminView* open(int count, QElapsedTimer* clock = nullptr) {
    close();
    const QByteArray answer = QJsonDocument(regionsAnswer(count)).toJson(QJsonDocument::Compact);
    server_.run(
        [&] { server_.backend().answer("/API/survey/surveyregion.php", {.body = answer}); });
    Services::instance().reset();
    auto service = benchService(home_);
    service->prefs().setString("company", "DemoPharma");
    service->prefs().setString("zone", "البصرة");
    Services::instance().put(service);
    Services::instance().put(std::make_shared<Crud>());
    DeploymentSettings::instance().setApiBase(server_.backend().baseUrl());
    window_ = std::make_unique<QWidget>();
    window_->resize(1280, 720);
    OverlayHost::instance().setHost(window_.get());
    navigator_ = new Navigator(appRoutes(), 0, window_.get());
    navigator_->resize(window_->size());
    window_->show();
    runFor(20);
    if (clock) {
      app_.startWatch();
      clock->start();
    }
    // Opened from the event loop, as a tap opens it: the opening is one of the stretches timed.
    QTimer::singleShot(0, navigator_,
                       [&] { navigator_->startWith(QStringLiteral("/SurveyRegionAdminView")); });
    runUntil([&] { return navigator_->topPage() != nullptr; });
    auto* screen = qobject_cast<SurveyRegionAdminView*>(navigator_->topPage());
    const bool shown = screen && runUntil(
                                     [&] {
                                       return screen->tileTitles().size() == count &&
                                              screen->tiles()->isVisible() &&
                                              screen->tiles()->rowsWithCards().first >= 0;
                                     },
                                     20000);
    if (shown) {
      window_->repaint();
    }
    app_.stopWatch();
    return shown ? screen : nullptr;
  }

  void close() {
    delete navigator_;
    navigator_ = nullptr;
    OverlayHost::instance().setHost(nullptr);
    window_.reset();
    Services::instance().reset();
    runFor(20);
  }

  // One step: what it does, the events it posts, the page's repaint (a repaint of the window
  // leaves the navigator's pages unpainted).
  double time(const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();
    navigator_->topPage()->repaint();
    return clock.nsecsElapsed() / 1e6;
  }

 private:
  StepTimedApplication& app_;
  QString home_;
  bench::ServerThread server_;
  std::unique_ptr<QWidget> window_;
  Navigator* navigator_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  drawOffscreenByDefault();
  StepTimedApplication app(argc, argv);
  AppTheme::install();
  QTemporaryDir home;
  Bench bench(app, home.path());
  bool pass = true;

  // The opening at 20,000.
  std::vector<double> openings;
  double longest = 0;
  QString longestWhat;
  qsizetype widgets = 0;
  bool shown = true;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    SurveyRegionAdminView* screen = bench.open(kOpeningRegions, &clock);
    shown = shown && screen && showsRegions(screen);
    openings.push_back(clock.nsecsElapsed() / 1e6);
    std::printf(
        "opening %d with 20,000 regions: %.1f ms to the first tiles, longest stretch %.1f ms "
        "(%s)\n",
        round + 1, openings.back(), app.longestMs(), qPrintable(app.longestWhat()));
    if (app.longestMs() > longest) {
      longest = app.longestMs();
      longestWhat = app.longestWhat();
    }
    if (screen) {
      QScrollBar* bar = screen->tiles()->verticalScrollBar();
      for (const double at : {0.5, 1.0}) {
        bar->setValue(static_cast<int>(at * bar->maximum()));
        runFor(5);
        widgets = std::max(widgets, screen->tiles()->findChildren<QWidget*>().size());
      }
    }
  }
  std::printf("longest stretch of the openings in %s\n", qPrintable(longestWhat));
  pass &= bench::printGoal("20,000 region tiles: tiles shown", shown ? "yes" : "no", "yes", shown);
  pass &= bench::printTimeGoal("20,000 region tiles: opening, longest UI-thread stretch", longest,
                               kStretchMs);
  pass &= bench::printGoal("20,000 region tiles: widgets of the tiles", std::to_string(widgets),
                           bench::format("< %lld", static_cast<long long>(kWidgets)),
                           widgets < kWidgets);

  // Steps at 5,000.
  SurveyRegionAdminView* screen = bench.open(kStepRegions);
  const bool stepsShown = screen && showsRegions(screen);
  pass &= bench::printGoal("5,000 region tiles: tiles shown", stepsShown ? "yes" : "no", "yes",
                           stepsShown);
  if (screen) {
    runFor(500);  // the route's slide has ended
    QScrollBar* bar = screen->tiles()->verticalScrollBar();
    std::vector<double> scrolling;
    for (int round = 0; round < 2; ++round) {
      while (bar->value() < bar->maximum()) {
        scrolling.push_back(
            bench.time([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
      }
      while (bar->value() > bar->minimum()) {
        scrolling.push_back(
            bench.time([bar] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); }));
      }
    }
    pass &= reportAgainstGoal("5,000 region tiles: one page scrolled", scrolling, kFrameMs) == 0;

    // Five letters typed and erased, six times, from the middle of the tiles.
    bar->setValue(bar->maximum() / 2);
    QLineEdit* field = screen->searchField()->lineEdit();
    field->setFocus();
    std::vector<double> keystrokes;
    const char keys[] = {'a', 'l', '-', 'a', 's'};
    for (int round = 0; round < 6; ++round) {
      for (std::size_t i = 0; i < 2 * sizeof keys; ++i) {
        keystrokes.push_back(bench.time([&] {
          if (i < sizeof keys) {
            QTest::keyClick(field, keys[i]);
          } else {
            QTest::keyClick(field, Qt::Key_Backspace);
          }
        }));
      }
    }
    pass &=
        reportAgainstGoal("5,000 region tiles: one filter keystroke", keystrokes, kFrameMs) == 0;
    std::printf("5,000 region tiles: %d tiles built\n", screen->tiles()->builtCards());
  }
  bench.close();
  return pass ? 0 : 1;
}
