#pragma once

// For benchmarks of a screen's opening on the application's routes: the route started from the
// event loop, as a tap starts it, on a navigator of its own filling an open window, timed until
// the screen shows what it must and is painted, with the longest stretch of the UI thread
// meanwhile (loop_stretches.h), for several openings in a row.
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "goal_line.h"
#include "loop_stretches.h"
#include "routes.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "wait.h"

namespace bench {

// The openings so far: whether each showed what it must, and the longest stretch of them all.
struct Openings {
  bool shown = true;
  double longestMs = 0;
  QString longestWhat;

  // Judged: every opening showed what it must (`what` names it), and the longest stretch was
  // under `stretchMs`.
  bool judge(const char* shownGoal, const char* stretchGoal, double stretchMs) const {
    std::printf("longest stretch of the openings in %s\n", qPrintable(longestWhat));
    bool pass = printGoal(shownGoal, shown ? "yes" : "no", "yes", shown);
    pass &= printTimeGoal(stretchGoal, longestMs, stretchMs);
    return pass;
  }
};

// Opens `route` once, waiting (20 s at most) until `ready(navigator)`; prints the opening's
// figures as opening `number` of `what`; `then(window, navigator, shown)` runs before the
// window goes. The services the screen uses are the caller's.
inline void timeOpening(StepTimedApplication& app,
                        Openings& openings,
                        const QString& route,
                        int number,
                        const char* what,
                        const std::function<bool(Navigator&)>& ready,
                        const std::function<void(QWidget&, Navigator&, bool)>& then = {}) {
  QWidget window;
  window.resize(1280, 720);
  OverlayHost::instance().setHost(&window);
  auto* navigator = new Navigator(appRoutes(), 0, &window);
  navigator->resize(window.size());
  window.show();
  runFor(20);
  QElapsedTimer clock;
  app.startWatch();
  clock.start();
  QTimer::singleShot(0, navigator, [navigator, route] { navigator->startWith(route); });
  const bool shown =
      runUntil([&] { return navigator->topPage() != nullptr && ready(*navigator); }, 20000);
  window.repaint();
  const double ms = clock.nsecsElapsed() / 1e6;
  app.stopWatch();
  std::printf("opening %d over %s: %.1f ms to the painted screen, longest stretch %.1f ms (%s)\n",
              number, what, ms, app.longestMs(), qPrintable(app.longestWhat()));
  openings.shown = openings.shown && shown;
  if (app.longestMs() > openings.longestMs) {
    openings.longestMs = app.longestMs();
    openings.longestWhat = app.longestWhat();
  }
  if (then) {
    then(window, *navigator, shown);
  }
  delete navigator;
  OverlayHost::instance().setHost(nullptr);
  runFor(20);
}

}  // namespace bench
