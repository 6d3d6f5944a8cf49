#include "key_map.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <vector>

#include "dialog_barrier.h"
#include "navigator.h"

namespace {

struct Hold {
  QPointer<QWidget> popup;
  QPointer<QWidget> home;
  std::function<void()> close;
};

std::vector<Hold>& holds() {
  static std::vector<Hold> all;
  return all;
}

// The newest hold whose pop-up is shown; holds of deleted pop-ups go.
Hold* shownHold() {
  std::vector<Hold>& all = holds();
  std::erase_if(all, [](const Hold& hold) { return hold.popup.isNull(); });
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->popup->isVisible()) {
      return &*it;
    }
  }
  return nullptr;
}

bool takesTab(const QWidget* widget) {
  return widget && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() &&
         widget->isEnabled();
}

// Tab inside a shown pop-up: the next of its field and its own controls, or
// the focus stays where it is.
void cycleInside(const Hold& hold, bool forward) {
  QList<QWidget*> chain;
  if (takesTab(hold.home)) {
    chain << hold.home;
  }
  for (QWidget* child : hold.popup->findChildren<QWidget*>()) {
    if (takesTab(child) && !child->focusProxy()) {
      chain << child;
    }
  }
  if (chain.isEmpty()) {
    return;
  }
  const qsizetype at = chain.indexOf(QApplication::focusWidget());
  const qsizetype n = chain.size();
  const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
  chain.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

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

void holdKeysWhileShown(QWidget* popup, QWidget* home, std::function<void()> close) {
  std::vector<Hold>& all = holds();
  std::erase_if(all, [popup](const Hold& hold) { return hold.popup == popup; });
  all.push_back({popup, home, std::move(close)});
}

bool isInShownPopup(const QWidget* widget) {
  const Hold* hold = shownHold();
  return hold && widget && (widget == hold->popup || hold->popup->isAncestorOf(widget));
}

bool closeShownPopup() {
  Hold* hold = shownHold();
  if (!hold) {
    return false;
  }
  // Copied: closing may hold or release other pop-ups.
  const std::function<void()> close = hold->close;
  const QPointer<QWidget> popup = hold->popup;
  close();
  if (popup && popup->isVisible()) {
    popup->hide();  // a pop-up that stays after its close would hold every later Esc
  }
  return true;
}

void applyBackButton(Navigator* navigator) {
  if (!closeShownPopup() && navigator) {
    navigator->platformBack();
  }
}

bool applyKeyMap(QWidget* receiver, QKeyEvent* event, Navigator* navigator) {
  const int key = event->key();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  // A shown pop-up comes first: Esc closes it alone, Tab stays inside it.
  if (key == Qt::Key_Escape && modifiers == Qt::NoModifier && closeShownPopup()) {
    return true;
  }
  if (isTab(event)) {
    if (const Hold* hold = shownHold()) {
      const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
      cycleInside(*hold, !back);
      return true;
    }
  }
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
