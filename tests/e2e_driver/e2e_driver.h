#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include "state/navigator.h"

// The end-to-end driver, a test-only library that the launcher loads when
// KESTALON_E2E_DRIVER names it; the bundle never holds it. It reports every
// route change on standard error ("e2e: route /SignIn") and runs the commands
// it reads from standard input, one a line: a verb, a space and the rest.
//
// Each area registers its verbs in a source file of its own in this folder:
//   const e2e::Commands plansCommands{{"plan", &openPlan}, ...};
// Verbs are unique across the driver. Commands run from the event loop, on
// the UI thread.
namespace e2e {

using Command = std::function<void(const QString& rest)>;

// Adds the verbs to the driver's table when the library loads.
struct Commands {
  Commands(std::initializer_list<std::pair<const char*, Command>> commands);
};

// Runs `watch` after every route change the driver reports (from the first
// route on), when the new route's screen and its controllers exist.
struct RouteWatch {
  explicit RouteWatch(std::function<void()> watch);
};

// Prints "e2e: <line>" on standard error.
void report(const QString& line);

// A left click at `at` in `widget`'s own coordinates, as a user's click
// arrives: on the widget's window at that place, so whatever lies there in the
// window (a card that swallows clicks, a button over it) takes it.
void clickAt(QWidget* widget, const QPoint& at);

// Presses `control` as a user does: brings it into view in the scrolling
// areas and card lists around it and, once it shows there (a closing dialog
// or a moving screen gone; two seconds at most, as some controls never pass
// that look though a click at their place reaches them), clicks it with clickAt at `at`
// (else its centre, a check box's box), then reports `after` (nothing when
// empty). Reports "press <name> lands on <widget>" first when another widget
// still lies at that place and takes the click, and "press gone" when the
// control went.
void press(QWidget* control, const QString& after, std::optional<QPoint> at = std::nullopt);
// The same press, then `then` in place of a report.
void press(QWidget* control, std::function<void()> then, std::optional<QPoint> at = std::nullopt);
// Scrolls every area around `control` (scroll areas, card lists), innermost
// first, until it is in view, as a user does before using it.
void bringIntoView(QWidget* control);
// Presses row `row` of `view` (a drop-down's list, a table) in its middle,
// scrolled into view first, then runs `then`.
void pressRow(QAbstractItemView* view, int row, std::function<void()> then);

// How long the driver waits for what a command needs (a control in its place,
// a list loaded, a dialog open): far beyond what a loaded machine takes, yet
// within the tests' own wait for the command's report.
inline constexpr int kReadyWaitMs = 20000;

// Runs `then` as soon as `ready` holds, looking at once and then every 50 ms
// from the event loop; `otherwise` when it still does not after `waitMs`.
void whenReady(std::function<bool()> ready,
               std::function<void()> then,
               std::function<void()> otherwise = {},
               int waitMs = kReadyWaitMs);

// The main window (the root navigator's window), or null before it exists.
QWidget* mainWindow();

// Whether `widget` lies on a screen that has left its navigator and only
// shows until the new one has moved in over it: a user cannot reach it.
bool onLeavingScreen(const QWidget* widget);

// The first visible widget of type T named `name` in the main window, but
// for those of screens on their way out.
template <class T>
T* findVisible(const QString& name) {
  QWidget* top = mainWindow();
  if (!top) {
    return nullptr;
  }
  for (T* each : top->findChildren<T*>(name)) {
    if (each->isVisible() && !onLeavingScreen(each)) {
      return each;
    }
  }
  return nullptr;
}

// The first T on the dialog route on top (a date or time picker), or null.
template <class T>
T* onTopDialog() {
  Navigator* navigator = Navigator::root();
  return navigator && navigator->isDialogOnTop() ? navigator->topPage()->findChild<T*>() : nullptr;
}

// Runs `then` with the T of the dialog on top once that dialog has opened (a
// field's tap opens it a moment later), else `missing` after kReadyWaitMs.
template <class T>
void whenDialogHas(std::function<void(T*)> then, std::function<void()> missing) {
  whenReady([] { return onTopDialog<T>() != nullptr; },
            [then] { then(onTopDialog<T>()); },
            std::move(missing));
}

}  // namespace e2e
