#include "refresh_wrapper.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "state/async.h"

namespace {

constexpr int kIndicatorSide = 40;
constexpr int kRestingTop = 16;  // where the spinner sits while the refresh runs
constexpr int kSlop = 10;        // a drag shorter than this is still a press

}  // namespace

// The disc at the top: while pulling its arc grows with the pull; while
// refreshing it turns. Lets every mouse event through to the page below.
class RefreshIndicator : public QWidget {
 public:
  explicit RefreshIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("refreshIndicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kIndicatorSide + 8, kIndicatorSide + 8);
    spin_.setInterval(16);
    connect(&spin_, &QTimer::timeout, this, [this] {
      angle_ = (angle_ + 8) % 360;
      update();
    });
    hide();
  }

  void setLook(RefreshWrapper::Look look) {
    look_ = look;
    update();
  }
  void setProgress(double progress) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    update();
  }
  void setSpinning(bool spinning) {
    if (spinning) {
      spin_.start();
    } else {
      spin_.stop();
    }
    spinning_ = spinning;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(4, 4, kIndicatorSide, kIndicatorSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(disc.translated(0, 1.5));
    painter.setBrush(look_.background);
    painter.drawEllipse(disc);
    QPen pen(look_.color, 3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF arc = disc.adjusted(11, 11, -11, -11);
    if (spinning_) {
      painter.drawArc(arc, -angle_ * 16, 270 * 16);
    } else {
      painter.setOpacity(0.4 + 0.6 * progress_);
      painter.drawArc(arc, 90 * 16, -static_cast<int>(300 * progress_) * 16);
    }
  }

 private:
  RefreshWrapper::Look look_{};
  QTimer spin_{};
  int angle_ = 0;
  double progress_ = 0.0;
  bool spinning_ = false;
};

RefreshWrapper::RefreshWrapper(QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
  setObjectName(QStringLiteral("refreshWrapper"));
  // A click on the page's empty parts lands here, so F5 keeps working.
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content_);
  indicator_ = new RefreshIndicator(this);
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, &RefreshWrapper::refresh);
  wheelRest_.setSingleShot(true);
  wheelRest_.setInterval(400);
  connect(&wheelRest_, &QTimer::timeout, this, [this] {
    if (!pressed_) {
      setPull(0);
    }
  });
}

RefreshWrapper::~RefreshWrapper() {
  qApp->removeEventFilter(this);
}

void RefreshWrapper::setLook(Look look) {
  indicator_->setLook(look);
}

bool RefreshWrapper::refresh() {
  if (refreshing_ || !action_) {
    return false;
  }
  refreshing_ = true;
  pull_ = 0;
  indicator_->setSpinning(true);
  placeIndicator();
  emit refreshStarted();
  detach(run(QPointer<RefreshWrapper>(this), action_));
  return true;
}

QCoro::Task<> RefreshWrapper::run(QPointer<RefreshWrapper> self,
                                  std::function<QCoro::Task<>()> action) {
  try {
    co_await action();
  } catch (...) {
    // A failed refresh ends like any other: the page stays as it was.
    printUncaught(std::current_exception());
  }
  if (self) {
    self->finish();
  }
}

void RefreshWrapper::finish() {
  refreshing_ = false;
  indicator_->setSpinning(false);
  placeIndicator();
  emit refreshFinished();
}

void RefreshWrapper::setPull(int pull) {
  pull_ = std::max(0, pull);
  indicator_->setProgress(static_cast<double>(pull_) / kTriggerDistance);
  placeIndicator();
}

void RefreshWrapper::placeIndicator() {
  if (refreshing_) {
    indicator_->move((width() - indicator_->width()) / 2, kRestingTop);
  } else if (pull_ > 0) {
    // The disc comes down with the pull, from above the top edge.
    const int travel =
        std::min(pull_, kTriggerDistance) * (kRestingTop + indicator_->height()) / kTriggerDistance;
    indicator_->move((width() - indicator_->width()) / 2, travel - indicator_->height());
  }
  indicator_->setVisible(refreshing_ || pull_ > 0);
  indicator_->raise();
}

bool RefreshWrapper::onScrollBar(QWidget* widget) const {
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    if (qobject_cast<QScrollBar*>(w)) {
      return true;
    }
  }
  return false;
}

bool RefreshWrapper::atTop(QWidget* widget) const {
  for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      const QScrollBar* bar = area->verticalScrollBar();
      if (bar && bar->value() > bar->minimum()) {
        return false;
      }
    }
  }
  return true;
}

void RefreshWrapper::wheelEvent(QWheelEvent* event) {
  // Only what the page could not scroll reaches the wrapper: turning upwards
  // here means the page is at its top already.
  const int delta = !event->pixelDelta().isNull()
                        ? event->pixelDelta().y()
                        : event->angleDelta().y() * kWheelStepDistance / 120;
  if (refreshing_ || delta <= 0 || !atTop(childAt(event->position().toPoint()))) {
    setPull(0);
    event->ignore();
    return;
  }
  event->accept();
  setPull(pull_ + delta);
  if (pull_ >= kTriggerDistance) {
    refresh();
    return;
  }
  wheelRest_.start();
}

void RefreshWrapper::keyPressEvent(QKeyEvent* event) {
  // F5 from a child that has no use for it (the shortcut needs the focus inside).
  if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
    refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

void RefreshWrapper::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeIndicator();
}

void RefreshWrapper::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Presses on the page's own widgets never reach the wrapper, so a drag is
  // followed from the application's events while the wrapper is on screen.
  qApp->installEventFilter(this);
}

void RefreshWrapper::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  pressed_ = pulling_ = false;
  setPull(0);
  QWidget::hideEvent(event);
}

bool RefreshWrapper::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (!cancelling_ && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == this || isAncestorOf(widget)) {
          return trackMouse(event);
        }
      }
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Mouse events reach the filter once for each widget they pass on their way
// up, so every step here gives the same result however often it runs.
bool RefreshWrapper::trackMouse(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  if (event->type() == QEvent::MouseButtonPress) {
    if (mouse->button() == Qt::LeftButton) {
      // Judged by the widget under the pointer, not by the one receiving.
      QWidget* under = childAt(mapFromGlobal(global));
      // A scroll bar's thumb dragged down from the top is a scroll, never a
      // pull: taken as a pull, it moved nothing.
      pressed_ = !refreshing_ && atTop(under) && !onScrollBar(under);
      pulling_ = false;
      pressAt_ = global;
      pressedWidget_ = under;
    }
    return false;
  }
  if (!pressed_) {
    return false;
  }
  const int down = global.y() - pressAt_.y();
  if (event->type() == QEvent::MouseMove) {
    if (!pulling_ && down > kSlop && down > std::abs(global.x() - pressAt_.x())) {
      pulling_ = true;
      // The press becomes a pull: the widget under it lets go without a click.
      if (pressedWidget_) {
        cancelling_ = true;
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1e6, -1e6), QPointF(-1e6, -1e6),
                            Qt::LeftButton, Qt::NoButton, mouse->modifiers());
        QApplication::sendEvent(pressedWidget_, &release);
        cancelling_ = false;
      }
    }
    if (pulling_) {
      setPull(down - kSlop);
      return true;
    }
    return false;
  }
  // The release.
  const bool wasPulling = pulling_;
  pressed_ = pulling_ = false;
  if (wasPulling) {
    const bool far = pull_ >= kTriggerDistance;
    setPull(0);
    if (far) {
      refresh();
    }
    return true;
  }
  return false;
}
