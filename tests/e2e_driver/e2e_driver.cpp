// The driver's core: the command table, the route reports and the reading of
// standard input.
#include "e2e_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "state/navigator.h"
#include "widgets/card_list.h"

#include <unistd.h>

namespace e2e {
namespace {

QHash<QString, Command>& table() {
  static QHash<QString, Command> commands;
  return commands;
}

QList<std::function<void()>>& routeWatches() {
  static QList<std::function<void()>> watches;
  return watches;
}

void routeChanged(const QString& route) {
  report("route " + route);
  for (const auto& watch : routeWatches()) {
    watch();
  }
}

void run(const QString& line) {
  const QString verb = line.section(QLatin1Char(' '), 0, 0);
  const auto it = table().constFind(verb);
  if (it == table().constEnd()) {
    report("unknown command " + verb);
    return;
  }
  (*it)(line.section(QLatin1Char(' '), 1));
}

// Looks at every event until the root navigator exists, so that its first
// route is reported before any queued work can replace it.
class NavigatorWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent*) override {
    Navigator* navigator = Navigator::root();
    if (navigator && !connected_) {
      connected_ = true;
      routeChanged(navigator->currentRoute());
      QObject::connect(navigator, &Navigator::routesChanged, navigator,
                       [navigator] { routeChanged(navigator->currentRoute()); });
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  bool connected_ = false;
};

void readCommands() {
  auto* notifier =
      new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
  auto buffer = std::make_shared<QByteArray>();
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, buffer] {
    char chunk[512];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      return;
    }
    if (n <= 0) {
      // The test has gone or let go of the run: the run ends as after "quit",
      // never left behind it.
      notifier->setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    buffer->append(chunk, n);
    qsizetype end;
    while ((end = buffer->indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(buffer->left(end)).trimmed();
      buffer->remove(0, end + 1);
      // Commands run from the event loop, never inside the notifier.
      QTimer::singleShot(0, QCoreApplication::instance(), [line] { run(line); });
    }
  });
}

}  // namespace

Commands::Commands(std::initializer_list<std::pair<const char*, Command>> commands) {
  for (const auto& [verb, command] : commands) {
    // Two areas giving one verb would leave one of them silently unreachable.
    if (table().contains(QString::fromLatin1(verb))) {
      std::cerr << "e2e: the verb " << verb << " is defined twice" << std::endl;
      std::abort();
    }
    table().insert(QString::fromLatin1(verb), command);
  }
}

RouteWatch::RouteWatch(std::function<void()> watch) {
  routeWatches().append(std::move(watch));
}

void report(const QString& line) {
  std::cerr << "e2e: " << line.toStdString() << std::endl;
}

void clickAt(QWidget* widget, const QPoint& at) {
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  if (!window) {
    report("no window for " + widget->objectName());
    return;
  }
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

namespace {

// Where a user clicks `control`: a check box on its box, anything else in its middle.
QPoint pressPoint(QWidget* control) {
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  return control->rect().center();
}

QString nameOf(const QWidget* widget) {
  return QString::fromLatin1(widget->metaObject()->className()) +
         (widget->objectName().isEmpty() ? QString() : " " + widget->objectName());
}

// Whether a click at `at` in `control` lands on it: nothing else lies there in its window.
bool landsOn(QWidget* control, const QPoint& at, QWidget** hitOut) {
  QWidget* top = control->window();
  const QPoint inTop = control->mapTo(top, at);
  QWidget* hit = top->childAt(inTop);
  if (!hit && top->rect().contains(inTop)) {
    hit = top;  // the window's own ground (a menu's entries are drawn on it)
  }
  // A pop-up of another window (a list of suggestions) lies over everything under it.
  QWidget* popup = QApplication::activePopupWidget();
  if (popup && popup->window() != top && popup->geometry().contains(control->mapToGlobal(at))) {
    hit = popup;
  }
  *hitOut = hit;
  return hit == control || control->isAncestorOf(hit);
}

constexpr int kReadyStepMs = 50;

void lookUntil(const std::function<bool()>& ready,
               const std::function<void()>& then,
               const std::function<void()>& otherwise,
               const QDeadlineTimer& deadline) {
  if (ready()) {
    if (then) {
      then();
    }
    return;
  }
  if (deadline.hasExpired()) {
    if (otherwise) {
      otherwise();
    }
    return;
  }
  QTimer::singleShot(kReadyStepMs, QCoreApplication::instance(),
                     [=] { lookUntil(ready, then, otherwise, deadline); });
}

}  // namespace

void whenReady(std::function<bool()> ready,
               std::function<void()> then,
               std::function<void()> otherwise,
               int waitMs) {
  lookUntil(ready, then, otherwise, QDeadlineTimer(waitMs));
}

namespace {

// How long a press looks for its control where it shows before it clicks
// there anyway: the controls it presses are found first, and the roads let
// screens settle, so this only covers a dialog's or a screen's last move.
constexpr int kPressLookMs = 2000;

// Presses `control` at `given` (else its press point) once it shows there;
// when it never does, the click goes where it is anyway, with a report of
// what took it.
void pressWhenShown(const QPointer<QWidget>& control,
                    const std::function<void()>& then,
                    std::optional<QPoint> given) {
  const auto at = [control, given] { return given.value_or(pressPoint(control)); };
  const auto click = [control, then, at] {
    if (!control) {
      report("press gone");
      return;
    }
    clickAt(control, at());
    if (then) {
      then();
    }
  };
  whenReady(
      [control, at] {
        if (!control) {
          return true;
        }
        bringIntoView(control);
        QWidget* hit = nullptr;
        return landsOn(control, at(), &hit);
      },
      click,
      [control, at, click] {
        if (control) {
          QWidget* hit = nullptr;
          landsOn(control, at(), &hit);
          report("press " + nameOf(control) + " lands on " +
                 (hit ? nameOf(hit) : nameOf(control->window())));
        }
        click();
      },
      kPressLookMs);
}

}  // namespace

void press(QWidget* control, std::function<void()> then, std::optional<QPoint> at) {
  pressWhenShown(control, then, at);
}

void bringIntoView(QWidget* control) {
  for (QWidget* outer = control->parentWidget(); outer; outer = outer->parentWidget()) {
    if (auto* list = qobject_cast<CardList*>(outer)) {
      QWidget* card = control;
      while (card && card->parentWidget() != list->viewport()) {
        card = card->parentWidget();
      }
      const int row = card ? list->rowOfCard(card) : -1;
      if (row >= 0) {
        list->scrollToRow(row);
      }
    } else if (auto* area = qobject_cast<QScrollArea*>(outer)) {
      if (area->widget() && area->widget()->isAncestorOf(control)) {
        area->ensureWidgetVisible(control);
      }
    }
  }
}

// A list that has just opened is laid out a moment later: its row is pressed
// where it shows once it has a place in the view.
void pressRow(QAbstractItemView* view, int row, std::function<void()> then) {
  const QPointer<QAbstractItemView> guarded(view);
  const QPersistentModelIndex index(view->model()->index(row, 0));
  const auto place = [guarded, index] {
    guarded->scrollTo(index);
    return guarded->visualRect(index);
  };
  const auto pressIt = [guarded, index, place, then] {
    if (!guarded || !index.isValid()) {
      report("press gone");
      return;
    }
    press(guarded->viewport(), then, place().center());
  };
  whenReady(
      [guarded, index, place] {
        return !guarded || !index.isValid() ||
               (guarded->isVisible() && guarded->viewport()->rect().contains(place().center()));
      },
      pressIt, pressIt);
}

void press(QWidget* control, const QString& after, std::optional<QPoint> at) {
  press(
      control,
      [after] {
        if (!after.isEmpty()) {
          report(after);
        }
      },
      at);
}

bool onLeavingScreen(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* navigator = qobject_cast<const Navigator*>(widget->parentWidget());
        navigator && navigator->isLeaving(widget)) {
      return true;
    }
  }
  return false;
}

QWidget* mainWindow() {
  Navigator* navigator = Navigator::root();
  return navigator ? navigator->window() : nullptr;
}

}  // namespace e2e

// Called once by the launcher, after the engine has loaded the application
// library and before its event loop runs.
extern "C" __attribute__((visibility("default"))) void kestalon_e2e_driver_start() {
  // Owned by the application: a start that fails never makes a navigator.
  auto* watch = new e2e::NavigatorWatch;
  watch->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
  e2e::readCommands();
}
