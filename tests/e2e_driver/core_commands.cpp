// The driver's verbs for the application core and the sign-in road:
//   type <objectName> <text>   replaces that line edit's text by key presses;
//                              into a field of boxes, key presses box by box
//   click <objectName>         clicks that button with the mouse, where it shows
// Both wait a while for their control to show (a screen builds its controls as
// it comes in) before they report it missing; a click waits too while a busy
// button shows its work or its outcome, as it takes presses only when idle.
//   dialog                     prints the texts of the dialog route on top
//   modal                      prints the texts of the modal window (a message box)
//   close                      closes the modal window
//   back                       the navigator's back operation
//   theme dark|light           switches the theme
//   grab <name.png>            saves the modal window, else the main window (with
//                              an open menu over it), as <name.png> in the folder
//                              KESTALON_E2E_SHOTS
//   settle                     "settled" once no animation that ends runs in the
//                              main window or the modal window (a route's move,
//                              a dialog's fade), else "unsettled" after a while
//   quit                       ends the application once the operations under way
//                              have ended (or after a while)
// Typed texts are never echoed.
#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>

#include "e2e_driver.h"
#include "model/theme/theme_services.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "widgets/busy_button.h"

namespace {

QString labelTexts(const QWidget* widget) {
  QStringList texts;
  for (const QLabel* label : widget->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) {
      texts << label->text();
    }
  }
  return texts.join(" | ");
}

// The widget that takes the keys of `target`: the end of its focus proxies.
QWidget* keyReceiver(QWidget* target) {
  while (target->focusProxy()) {
    target = target->focusProxy();
  }
  return target;
}

// A field of several boxes (the one-time code) takes key presses through its
// focus proxy, box after box; nothing is erased first.
bool typeIntoBoxes(const QString& name, const QString& text) {
  QWidget* target = e2e::findVisible<QWidget>(name);
  if (!target || qobject_cast<QLineEdit*>(target) || !target->focusProxy()) {
    return false;
  }
  target->setFocus();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(keyReceiver(target), &press);
  }
  return true;
}

void typeShown(const QString& name, const QString& text) {
  if (typeIntoBoxes(name, text)) {
    e2e::report("typed into " + name);
    return;
  }
  auto* edit = e2e::findVisible<QLineEdit>(name);
  if (!edit) {
    e2e::report("no field " + name);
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
  e2e::report("typed into " + name);
}

void typeText(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString text = rest.section(QLatin1Char(' '), 1);
  const auto type = [name, text] { typeShown(name, text); };
  e2e::whenReady([name] { return e2e::findVisible<QWidget>(name) != nullptr; }, type, type);
}

QWidget* buttonNamed(const QString& name) {
  if (auto* button = e2e::findVisible<QAbstractButton>(name)) {
    return button;
  }
  return e2e::findVisible<BusyButton>(name);
}

bool pressable(const QWidget* button) {
  const auto* busy = qobject_cast<const BusyButton*>(button);
  return button && (!busy || busy->state() == BusyButton::State::idle);
}

void clickButton(const QString& name) {
  e2e::whenReady([name] { return pressable(buttonNamed(name)); },
                 [name] { e2e::press(buttonNamed(name), "clicked " + name); },
                 [name] {
                   if (QWidget* button = buttonNamed(name)) {
                     e2e::press(button, "clicked " + name);  // as it stands
                   } else {
                     e2e::report("no button " + name);
                   }
                 });
}

void reportDialog(const QString&) {
  Navigator* navigator = Navigator::root();
  if (navigator && navigator->isDialogOnTop()) {
    e2e::report("dialog " + labelTexts(navigator->topPage()));
  } else {
    e2e::report("dialog none");
  }
}

void reportModal(const QString&) {
  const QWidget* modal = QApplication::activeModalWidget();
  e2e::report(modal ? "modal " + labelTexts(modal) : QStringLiteral("modal none"));
}

void closeModal(const QString&) {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->close();
    e2e::report("closed");
  } else {
    e2e::report("modal none");
  }
}

void goBack(const QString&) {
  if (Navigator* navigator = Navigator::root()) {
    navigator->back();
  }
  e2e::report("back");
}

void switchTheme(const QString& mode) {
  auto theme = Services::instance().find<ThemeController>();
  if (theme && theme->isDarkMode() != (mode == QLatin1String("dark"))) {
    theme->toggleTheme();
  }
  e2e::report("theme " + mode);
}

// Only a plain picture name, into the folder the test named: a command can
// neither pick another folder nor overwrite anything but a picture there.
QString shotPath(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+\\.png$"));
  const QString folder = qEnvironmentVariable("KESTALON_E2E_SHOTS");
  if (!plain.match(name).hasMatch() || folder.isEmpty() || !QDir::isAbsolutePath(folder) ||
      !QFileInfo(folder).isDir()) {
    return {};
  }
  return QDir(folder).filePath(name);
}

// The window as the user sees it: an open pop-up (a menu) is a window of
// its own, drawn over it where it lies.
QPixmap pictureOf(QWidget* target) {
  QPixmap picture = target->grab();
  QWidget* popup = QApplication::activePopupWidget();
  if (popup && popup->isVisible() && popup != target) {
    QPainter painter(&picture);
    painter.drawPixmap(target->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
  }
  return picture;
}

void grabPicture(const QString& name) {
  QWidget* target = QApplication::activeModalWidget();
  if (!target) {
    target = e2e::mainWindow();
  }
  const QString path = shotPath(name);
  bool saved = false;
  if (target && !path.isEmpty()) {
    QSaveFile file(path);
    saved =
        file.open(QIODevice::WriteOnly) && pictureOf(target).save(&file, "PNG") && file.commit();
  }
  e2e::report(saved ? "grabbed " + name : "grab failed " + name);
}

bool animating(const QWidget* top) {
  if (!top) {
    return false;
  }
  for (const QAbstractAnimation* animation : top->findChildren<QAbstractAnimation*>()) {
    if (animation->state() == QAbstractAnimation::Running && animation->loopCount() != -1) {
      return true;
    }
  }
  return false;
}

void settle(const QString&) {
  e2e::whenReady(
      [] { return !animating(e2e::mainWindow()) && !animating(QApplication::activeModalWidget()); },
      [] { e2e::report("settled"); }, [] { e2e::report("unsettled"); });
}

// How long a quit waits for the operations under way (a request, a timed
// pause, the splash's checks and what they start) to end: past the longest
// time limit, within the test's own wait for the exit.
constexpr int kQuitWaitMs = 25000;

void quitApplication(const QString&) {
  // A coroutine still asleep when the application ends is never freed; the
  // sanitized run would report it as a leak of the run.
  e2e::whenReady([] { return detachedUnderWay() == 0; }, [] { QCoreApplication::quit(); },
                 [] { QCoreApplication::quit(); }, kQuitWaitMs);
}

}  // namespace

const e2e::Commands coreCommands{
    {"type", &typeText},        {"click", &clickButton}, {"dialog", &reportDialog},
    {"modal", &reportModal},    {"close", &closeModal},  {"back", &goBack},
    {"theme", &switchTheme},    {"grab", &grabPicture},  {"settle", &settle},
    {"quit", &quitApplication},
};
