#include "app_shell.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "key_map.h"
#include "navigator.h"
#include "overlay.h"

AppShell::AppShell(Navigator* navigator, QWidget* parent) : QWidget(parent), navigator_(navigator) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(navigator_);
  OverlayHost::instance().setHost(this);
  qApp->installEventFilter(this);
}

AppShell::~AppShell() {
  if (OverlayHost::instance().host() == this) {
    OverlayHost::instance().setHost(nullptr);
  }
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Taken at the window, before the press gives the focus to whatever lies
    // under the pointer: that move alone would close a shown pop-up first, and
    // the back would then leave the form.
    if (mouse->button() == Qt::BackButton && watched->isWindowType() && window()->windowHandle() &&
        watched == window()->windowHandle()) {
      applyBackButton(navigator_);
      return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (mouse->button() == Qt::BackButton && widget &&
        (isAncestorOf(widget) || isInShownPopup(widget))) {
      applyBackButton(navigator_);
      return true;
    }
  } else if (event->type() == QEvent::Shortcut) {
    // A mnemonic or shortcut of a control behind a dialog fires nothing.
    auto* owner = qobject_cast<QWidget*>(watched);
    if (auto* shortcut = qobject_cast<QShortcut*>(watched)) {
      owner = qobject_cast<QWidget*>(shortcut->parent());
    }
    if (isBehindDialog(owner, navigator_)) {
      return true;
    }
  } else if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (widget == this || isAncestorOf(widget) || isInShownPopup(widget)) &&
        applyKeyMap(widget, static_cast<QKeyEvent*>(event), navigator_)) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
