// The driver's core: the command table, the route reports and the reading of
// standard input.
#include "e2e_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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
      report("route " + navigator->currentRoute());
      QObject::connect(navigator, &Navigator::routesChanged, navigator,
                       [navigator] { report("route " + navigator->currentRoute()); });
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
    if (n <= 0) {
      notifier->setEnabled(false);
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

// How long a press waits for its control to show where it is: a dialog's or
// a screen's move takes a few hundred milliseconds.
constexpr int kPressWaitStepMs = 50;
constexpr int kPressWaitSteps = 40;

void pressWhenShown(const QPointer<QWidget>& control,
                    const std::function<void()>& then,
                    std::optional<QPoint> given,
                    int triesLeft) {
  if (!control) {
    report("press gone");
    return;
  }
  bringIntoView(control);
  const QPoint at = given.value_or(pressPoint(control));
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
  const bool shown = hit == control || control->isAncestorOf(hit);
  if (!shown && triesLeft > 0) {
    QTimer::singleShot(
        kPressWaitStepMs, QCoreApplication::instance(),
        [control, then, given, triesLeft] { pressWhenShown(control, then, given, triesLeft - 1); });
    return;
  }
  if (!shown) {
    report("press " + nameOf(control) + " lands on " + (hit ? nameOf(hit) : nameOf(top)));
  }
  clickAt(control, at);
  if (then) {
    then();
  }
}

}  // namespace

void press(QWidget* control, std::function<void()> then, std::optional<QPoint> at) {
  pressWhenShown(control, then, at, kPressWaitSteps);
}

namespace {

// A list that has just opened is laid out a moment later: its row is pressed
// where it shows once it has a place in the view (a while at most).
void pressRowWhenPlaced(const QPointer<QAbstractItemView>& view,
                        const QPersistentModelIndex& index,
                        const std::function<void()>& then,
                        int triesLeft) {
  if (!view || !index.isValid()) {
    report("press gone");
    return;
  }
  view->scrollTo(index);
  const QRect place = view->visualRect(index);
  const bool placed = view->isVisible() && view->viewport()->rect().contains(place.center());
  if (!placed && triesLeft > 0) {
    QTimer::singleShot(kPressWaitStepMs, QCoreApplication::instance(), [=] {
      pressRowWhenPlaced(view, index, then, triesLeft - 1);
    });
    return;
  }
  press(view->viewport(), then, place.center());
}

}  // namespace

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

void pressRow(QAbstractItemView* view, int row, std::function<void()> then) {
  pressRowWhenPlaced(view, QPersistentModelIndex(view->model()->index(row, 0)), std::move(then),
                     kPressWaitSteps);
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

QWidget* mainWindow() {
  Navigator* navigator = Navigator::root();
  return navigator ? navigator->window() : nullptr;
}

}  // namespace e2e

// Called once by the launcher, after the engine has loaded the application
// library and before its event loop runs.
extern "C" __attribute__((visibility("default"))) void kestalon_e2e_driver_start() {
  QCoreApplication::instance()->installEventFilter(new e2e::NavigatorWatch);
  e2e::readCommands();
}
