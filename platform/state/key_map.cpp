#include "key_map.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "navigator.h"

namespace {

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

bool applyKeyMap(QWidget* receiver, QKeyEvent* event, Navigator* navigator) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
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
