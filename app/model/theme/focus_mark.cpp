#include "model/theme/focus_mark.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>

#include "state/appearance.h"

namespace {

constexpr qreal kOuterWidth = 2;
constexpr qreal kInnerWidth = 1;
constexpr qreal kRadius = 6;

// Drawn over its control as the control's last child, so nothing inside the
// control covers it; the mouse goes through it.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* control) : QWidget(control) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    follow();
  }

  void follow() {
    setGeometry(parentWidget()->rect());
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const qreal radius = std::min(kRadius, height() / 2.0);
    const qreal outerInset = kOuterWidth / 2;
    painter.setPen(QPen(FocusMark::outerColor(), kOuterWidth));
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(outerInset, outerInset, -outerInset, -outerInset), radius, radius);
    const qreal innerInset = kOuterWidth + kInnerWidth / 2;
    painter.setPen(QPen(FocusMark::innerColor(), kInnerWidth));
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(innerInset, innerInset, -innerInset, -innerInset),
        std::max(0.0, radius - kOuterWidth), std::max(0.0, radius - kOuterWidth));
  }
};

// Text fields already show where typing goes; a pop-up's list, a grid and a
// card list show their current row, a scroll area is a page's whole body, a
// window has no edge of its own to mark, and what Tab never reaches (a dialog's
// barrier) is no control of the keyboard's.
bool showsRing(const QWidget* control) {
  if (control->isWindow() || control->window()->windowType() == Qt::Popup ||
      !(control->focusPolicy() & Qt::TabFocus)) {
    return false;
  }
  return !qobject_cast<const QLineEdit*>(control) && !qobject_cast<const QTextEdit*>(control) &&
         !qobject_cast<const QPlainTextEdit*>(control) &&
         !qobject_cast<const QAbstractSpinBox*>(control) &&
         !qobject_cast<const QAbstractScrollArea*>(control);
}

// The style draws a focus frame of its own on a focused button while the
// window remembers a Tab pressed once (Qt clears that neither on a mouse
// press nor on a focus the program gives): after a Tab on one screen and a
// click on the app bar's Home button, the home bell showed a ring without a
// key pressed. A focus that is not the keyboard's makes the window forget.
void forgetKeyboardFocus(QWidget* widget) {
  if (QWidget* window = widget->window()) {
    if (window->testAttribute(Qt::WA_KeyboardFocusChange)) {
      window->setAttribute(Qt::WA_KeyboardFocusChange, false);
      window->update();
    }
  }
}

// A scroll area that holds a page or a list of cards has no edge of its own
// to mark and no current row: as a Tab stop it took the focus unseen (the
// gallery's second Tab). It is no Tab stop; Tab goes to the controls in it,
// and a click still gives it the keys that scroll it. Lists and grids of rows
// show their current row, and text areas their caret: they stay stops.
bool isUnmarkedContainer(const QWidget* widget) {
  return qobject_cast<const QAbstractScrollArea*>(widget) &&
         !qobject_cast<const QAbstractItemView*>(widget) &&
         !qobject_cast<const QTextEdit*>(widget) && !qobject_cast<const QPlainTextEdit*>(widget) &&
         (widget->focusPolicy() & Qt::TabFocus);
}

bool isTabKey(const QEvent* event) {
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

FocusMark::FocusMark(QObject* parent) : QObject(parent) {
  qApp->installEventFilter(this);
}

FocusMark::~FocusMark() {
  unmark();
}

QWidget* FocusMark::marked() const {
  return ring_ ? ring_->parentWidget() : nullptr;
}

QColor FocusMark::outerColor() {
  return Appearance::instance().isDark() ? QColor(Qt::white) : QColor(Qt::black);
}

QColor FocusMark::innerColor() {
  return Appearance::instance().isDark() ? QColor(Qt::black) : QColor(Qt::white);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
      if (watched->isWidgetType() && isUnmarkedContainer(static_cast<QWidget*>(watched))) {
        static_cast<QWidget*>(watched)->setFocusPolicy(Qt::ClickFocus);
      }
      break;
    case QEvent::KeyPress:
      if (isTabKey(event)) {
        tabDown_ = true;
      }
      break;
    case QEvent::KeyRelease:
      if (isTabKey(event)) {
        tabDown_ = false;
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
      tabDown_ = false;
      unmark();
      if (watched->isWidgetType()) {
        forgetKeyboardFocus(static_cast<QWidget*>(watched));
      }
      break;
    case QEvent::ApplicationDeactivate:
      tabDown_ = false;  // its release goes to another application
      break;
    case QEvent::FocusIn:
      if (watched->isWidgetType()) {
        // Qt gives the Tab reason also to the moves it makes by itself when
        // the focused control is hidden or disabled (a screen that opens, a
        // snackbar or dialog that closes, a card that is rebuilt): only a
        // move made while Tab is down is the keyboard's.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byTab =
            tabDown_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
        auto* control = static_cast<QWidget*>(watched);
        const bool byKeyboard = byTab || reason == Qt::ShortcutFocusReason;
        if (byKeyboard && showsRing(control)) {
          mark(control);
        } else {
          unmark();
        }
        if (!byKeyboard) {
          forgetKeyboardFocus(control);
        }
      }
      break;
    case QEvent::FocusOut:
      if (ring_ && watched == ring_->parentWidget()) {
        unmark();
      }
      break;
    case QEvent::Resize:
    case QEvent::ChildAdded:
      // A new child of the control would otherwise lie over the ring.
      if (ring_ && watched == ring_->parentWidget()) {
        static_cast<FocusRing*>(ring_.data())->follow();
      }
      break;
    default:
      break;
  }
  return false;
}

void FocusMark::mark(QWidget* control) {
  if (marked() == control) {
    static_cast<FocusRing*>(ring_.data())->follow();
    return;
  }
  unmark();
  ring_ = new FocusRing(control);
  ring_->show();
}

void FocusMark::unmark() {
  if (!ring_) {
    return;
  }
  // Its control may be on its way out (a focus that leaves a widget being
  // deleted): the ring goes from the event loop, or with its control.
  ring_->hide();
  ring_->deleteLater();
  ring_ = nullptr;
}
