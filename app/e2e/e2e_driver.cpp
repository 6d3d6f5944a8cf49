// Test-only: lets the end-to-end tests drive the real bundle. Inactive unless
// KESTALON_E2E_DRIVER is set. It reports every route change on standard error
// ("e2e: route /SignIn") and reads commands from standard input, one a line:
//   type <objectName> <text>   replaces that line edit's text by key presses
//   click <objectName>         clicks that button
//   dialog                     prints the texts of the dialog on top
//   back                       the navigator's back operation
//   theme dark|light           switches the theme
//   grab <file.png>            saves the window as a picture
//   quit                       ends the application
// and the account screens' commands of e2e_account_commands.h.
// Typed texts are never echoed.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <iostream>
#include <string>

#include "e2e/e2e_account_commands.h"
#include "model/theme/theme_services.h"
#include "state/navigator.h"
#include "state/services.h"
#include "widgets/busy_button.h"

#include <unistd.h>

namespace {

void report(const QString& line) {
  std::cerr << "e2e: " << line.toStdString() << std::endl;
}

QWidget* window() {
  Navigator* navigator = Navigator::root();
  return navigator ? navigator->window() : nullptr;
}

template <class T>
T* find(const QString& name) {
  QWidget* top = window();
  if (!top) {
    return nullptr;
  }
  for (T* each : top->findChildren<T*>(name)) {
    if (each->isVisible()) {
      return each;
    }
  }
  return nullptr;
}

void run(const QString& line) {
  const QString verb = line.section(QLatin1Char(' '), 0, 0);
  const QString rest = line.section(QLatin1Char(' '), 1);
  if (runAccountCommand(verb, rest, report)) {
    return;
  }
  if (verb == QLatin1String("type")) {
    const QString name = rest.section(QLatin1Char(' '), 0, 0);
    const QString text = rest.section(QLatin1Char(' '), 1);
    auto* edit = find<QLineEdit>(name);
    if (!edit) {
      report("no field " + name);
      return;
    }
    edit->setFocus();
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(edit, &all);
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &erase);
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(edit, &press);
    }
    report("typed into " + name);
  } else if (verb == QLatin1String("click")) {
    if (auto* button = find<QAbstractButton>(rest)) {
      button->click();
    } else if (auto* busy = find<BusyButton>(rest)) {
      busy->press();
    } else {
      report("no button " + rest);
      return;
    }
    report("clicked " + rest);
  } else if (verb == QLatin1String("dialog")) {
    Navigator* navigator = Navigator::root();
    QStringList texts;
    if (navigator && navigator->isDialogOnTop()) {
      for (QLabel* label : navigator->topPage()->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
          texts << label->text();
        }
      }
      report("dialog " + texts.join(" | "));
    } else {
      report("dialog none");
    }
  } else if (verb == QLatin1String("back")) {
    if (Navigator* navigator = Navigator::root()) {
      navigator->back();
    }
    report("back");
  } else if (verb == QLatin1String("theme")) {
    auto theme = Services::instance().find<ThemeController>();
    if (theme && theme->isDarkMode() != (rest == QLatin1String("dark"))) {
      theme->toggleTheme();
    }
    report("theme " + rest);
  } else if (verb == QLatin1String("grab")) {
    QWidget* top = window();
    const bool saved = top && top->grab().save(rest);
    report(saved ? "grabbed " + rest : "grab failed " + rest);
  } else if (verb == QLatin1String("quit")) {
    QCoreApplication::quit();
  }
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

void watchNavigator() {
  QCoreApplication::instance()->installEventFilter(new NavigatorWatch);
}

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
    int end;
    while ((end = buffer->indexOf('\n')) >= 0) {
      const QString line = QString::fromUtf8(buffer->left(end)).trimmed();
      buffer->remove(0, end + 1);
      // Commands run from the event loop, never inside the notifier.
      QTimer::singleShot(0, QCoreApplication::instance(), [line] { run(line); });
    }
  });
}

void installDriver() {
  if (!qEnvironmentVariableIsSet("KESTALON_E2E_DRIVER")) {
    return;
  }
  watchNavigator();
  readCommands();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installDriver)
