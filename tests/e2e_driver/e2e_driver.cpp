// The driver's core: the command table, the route reports and the reading of
// standard input.
#include "e2e_driver.h"

#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "state/navigator.h"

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
  const QPointF local(at);
  const QPointF global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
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
