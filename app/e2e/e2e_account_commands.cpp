/*
 * Runs the text commands `open`, `type` and `read` against the widgets of the running app and
 * answers through `report`. A false result means that nothing was done and the caller should
 * handle the command itself, which happens for an unknown verb and for a `type` whose target is
 * not a composite input.
 */
#include "e2e_account_commands.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "state/async.h"
#include "state/navigator.h"

namespace {

// Several widgets can share a name, so hidden ones are skipped and the first visible one wins.
QWidget* visibleNamed(const QString& name) {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return nullptr;
  }
  for (QWidget* each : navigator->window()->findChildren<QWidget*>(name)) {
    if (each->isVisible()) {
      return each;
    }
  }
  return nullptr;
}

// The widget that takes the keys of `target`: the end of its focus proxies.
QWidget* keyReceiver(QWidget* target) {
  while (target->focusProxy()) {
    target = target->focusProxy();
  }
  return target;
}

bool typeIntoBoxes(const QString& name,
                   const QString& text,
                   const std::function<void(const QString&)>& report) {
  QWidget* target = visibleNamed(name);
  if (!target || qobject_cast<QLineEdit*>(target) || !target->focusProxy()) {
    return false;  // a plain line edit, or nothing: the driver's own typing
  }
  target->setFocus();
  // The receiver is looked up anew for each character, as the focus proxy may move to the next box
  // after a key.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(keyReceiver(target), &press);
  }
  report("typed into " + name);
  return true;
}

void read(const QString& name, const std::function<void(const QString&)>& report) {
  QWidget* target = visibleNamed(name);
  if (!target) {
    report("read " + name + " hidden");
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(target)) {
    report("read " + name + " = " + label->text());
    return;
  }
  // findChildren leaves out the target itself, so a plain line edit is added separately.
  QList<QLineEdit*> edits = target->findChildren<QLineEdit*>();
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edits << edit;
  }
  bool empty = true;
  for (const QLineEdit* edit : edits) {
    // One filled box is enough for "filled"; the text itself is not reported.
    empty = empty && edit->text().isEmpty();
  }
  report("read " + name + " shown " + (empty ? "empty" : "filled"));
}

}  // namespace

bool runAccountCommand(const QString& verb,
                       const QString& rest,
                       const std::function<void(const QString&)>& report) {
  if (verb == QLatin1String("open")) {
    // Detached, so the report does not wait for the navigation to finish.
    if (Navigator* navigator = Navigator::root()) {
      detach(navigator->open(rest));
    }
    report("opened " + rest);
    return true;
  }
  if (verb == QLatin1String("type")) {
    // Splits at the first blank only: `code 12 34` types "12 34" into `code`.
    return typeIntoBoxes(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1),
                         report);
  }
  if (verb == QLatin1String("read")) {
    read(rest, report);
    return true;
  }
  return false;
}
