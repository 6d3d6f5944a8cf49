/*
 * Paints a colour over its whole area, centres one content widget in it and manages the keyboard
 * focus. Showing remembers the outside focus and takes it; hiding or destruction gives it back,
 * with holdsFocus_ making each step run once per showing. The content is placed again whenever it
 * is set, scaled or asks for a new layout, and when the barrier is resized.
 */
#include "dialog_barrier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

DialogBarrier::DialogBarrier(QColor color, bool dismissible, QWidget* parent)
    : QWidget(parent), color_(color), dismissible_(dismissible) {
  setAttribute(Qt::WA_NoSystemBackground);
  // Holds the focus when shown; never reached by Tab from elsewhere.
  setFocusPolicy(Qt::ClickFocus);
}

DialogBarrier::~DialogBarrier() {
  // After this body, virtual calls no longer reach hideEvent() here, so a barrier destroyed while
  // shown must return the focus now.
  giveFocusBack();
}

void DialogBarrier::showEvent(QShowEvent*) {
  takeFocus();
}

void DialogBarrier::hideEvent(QHideEvent*) {
  giveFocusBack();
}

void DialogBarrier::takeFocus() {
  if (holdsFocus_) {
    return;
  }
  QWidget* focus = window()->focusWidget();
  // Focus already inside the barrier is not remembered, as it would be no place to return to.
  if (focus && !isAncestorOf(focus)) {
    focusBefore_ = focus;
  }
  holdsFocus_ = true;
  setFocus(Qt::OtherFocusReason);
}

void DialogBarrier::giveFocusBack() {
  if (!holdsFocus_) {
    return;
  }
  holdsFocus_ = false;
  QWidget* focus = window()->focusWidget();
  // A control outside that has taken the focus meanwhile keeps it; a window with no focus counts
  // as ours to restore.
  const bool focusIsOurs = !focus || isAncestorOf(focus);
  if (focusIsOurs && focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled()) {
    focusBefore_->setFocus(Qt::OtherFocusReason);
  }
}

QList<QWidget*> DialogBarrier::focusableControls() const {
  QList<QWidget*> controls;
  // The focus chain is a ring through the whole window, so the walk ends on coming back to this
  // barrier.
  for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
    // A widget with a focus proxy is skipped, because focusing it would land on the proxy instead.
    if (isAncestorOf(next) && next->isVisible() && next->isEnabled() && !next->focusProxy() &&
        (next->focusPolicy() & Qt::TabFocus)) {
      controls << next;
    }
  }
  return controls;
}

void DialogBarrier::cycleFocus(bool forward) {
  const QList<QWidget*> controls = focusableControls();
  if (controls.isEmpty()) {
    setFocus(Qt::OtherFocusReason);
    return;
  }
  const qsizetype at = controls.indexOf(window()->focusWidget());
  const qsizetype count = controls.size();
  qsizetype next = 0;
  // The focus is on none of them, for instance on the barrier itself just after showing: enter at
  // the first control, or at the last when going back.
  if (at < 0) {
    next = forward ? 0 : count - 1;
  } else {
    // Adding count keeps the backward step from going negative: with 3 controls, back from 0 gives
    // (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    next = forward ? (at + 1) % count : (at + count - 1) % count;
  }
  controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void DialogBarrier::setContent(QWidget* content) {
  content_ = content;
  if (content_) {
    content_->setParent(this);
    // Lets eventFilter() see LayoutRequest, so content whose size hint changes is centred anew.
    content_->installEventFilter(this);
    content_->show();
    placeContent();
  }
}

void DialogBarrier::setScale(qreal scale) {
  scale_ = scale;
  placeContent();
}

bool DialogBarrier::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    placeContent();
  }
  return QWidget::eventFilter(watched, event);
}

void DialogBarrier::placeContent() {
  if (!content_) {
    return;
  }
  QSize size = content_->sizeHint().boundedTo(this->size());
  if (content_->hasHeightForWidth()) {
    size.setHeight(qMin(content_->heightForWidth(size.width()), height()));
  }
  // Scaling keeps the centre fixed: in an 800 by 600 barrier, content of 400 by 200 at scale 0.5
  // becomes 200 by 100 at (300, 250).
  const QSize scaled(qRound(size.width() * scale_), qRound(size.height() * scale_));
  const QPoint topLeft((width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
  content_->setGeometry(QRect(topLeft, scaled));
}

void DialogBarrier::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

void DialogBarrier::mousePressEvent(QMouseEvent* event) {
  // A press the content ignores is passed up to here and must not count as one outside it.
  if (content_ && content_->geometry().contains(event->position().toPoint())) {
    return;
  }
  if (dismissible_ && onDismiss_) {
    onDismiss_();
  }
}

void DialogBarrier::resizeEvent(QResizeEvent*) {
  placeContent();
}
