#include "key_map.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "dialog_barrier.h"
#include "navigator.h"

namespace {

// The dialog on top of `navigator`, or of a navigator nested in its top page.
DialogBarrier* keyboardHolder(Navigator* navigator) {
  if (!navigator) {
    return nullptr;
  }
  QWidget* top = navigator->topPage();
  if (navigator->isDialogOnTop()) {
    return qobject_cast<DialogBarrier*>(top);
  }
  if (!top) {
    return nullptr;
  }
  for (Navigator* nested : top->findChildren<Navigator*>()) {
    if (nested->isVisible() && nested->isDialogOnTop()) {
      return qobject_cast<DialogBarrier*>(nested->topPage());
    }
  }
  return nullptr;
}

bool isTab(const QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
         modifiers == Qt::NoModifier;
}

// Widgets for which Enter and Return are editing keys, not activation.
bool editsText(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget);
}

bool isArrow(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

bool isBehindDialog(const QWidget* widget, Navigator* navigator) {
  DialogBarrier* holder = keyboardHolder(navigator);
  return holder && widget && navigator->isAncestorOf(widget) && !holder->isAncestorOf(widget);
}

bool applyKeyMap(QWidget* receiver, QKeyEvent* event, Navigator* navigator) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (DialogBarrier* holder = keyboardHolder(navigator);
      holder && receiver && navigator->isAncestorOf(receiver)) {
    if (isTab(event)) {
      const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
      holder->cycleFocus(!back);
      return true;
    }
    const bool behind = !holder->isAncestorOf(receiver);
    if (behind && !(key == Qt::Key_Escape && modifiers == Qt::NoModifier)) {
      return true;  // nothing behind the dialog hears a key
    }
  }
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
    if (navigator && !event->isAutoRepeat()) {
      navigator->platformBack();
    }
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // A line edit passes the key on to its parents once it has read it; no
    // parent may take it as an activation (a dialog's default button).
    return !editsText(receiver);
  }
  if (isArrow(key)) {
    return qobject_cast<QAbstractButton*>(receiver) != nullptr;
  }
  return false;
}
