#include "overlay.h"

#include <QEvent>

OverlayHost& OverlayHost::instance() {
  static OverlayHost* host = new OverlayHost;  // lives until the process ends
  return *host;
}

OverlayHost::OverlayHost() {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] { finishCurrent(token_); });
}

void OverlayHost::setHost(QWidget* host) {
  if (host_) {
    host_->removeEventFilter(this);
  }
  host_ = host;
  if (host_) {
    host_->installEventFilter(this);
    // Snackbars asked for before there was a host (a reminder due at start)
    // show now, rather than wait unseen for a back press to drop them.
    if (!showing()) {
      showNext();
    }
  }
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) {
    place();
  }
  return QObject::eventFilter(watched, event);
}

void OverlayHost::enqueue(Snackbar snackbar) {
  queue_.push_back(std::move(snackbar));
  if (!showing()) {
    showNext();
  }
}

void OverlayHost::showNext() {
  if (queue_.empty() || !host_) {
    return;
  }
  Snackbar next = std::move(queue_.front());
  queue_.pop_front();
  const unsigned long long token = ++token_;
  QPointer<OverlayHost> self(this);
  auto close = [self, token] {
    if (self) {
      self->finishCurrent(token);
    }
  };
  current_ = next.build(host_, close);
  currentDurationMs_ = next.durationMs;
  currentPosition_ = next.position;
  currentMargin_ = next.margin;
  if (!current_) {
    showNext();
    return;
  }
  place();
  current_->show();
  current_->raise();
  timer_.start(currentDurationMs_);
  emit snackbarShown(current_);
}

void OverlayHost::place() {
  if (!current_ || !host_) {
    return;
  }
  const int width = host_->width() - 2 * currentMargin_;
  const int height = current_->heightForWidth(width) > 0 ? current_->heightForWidth(width)
                                                         : current_->sizeHint().height();
  const int y = currentPosition_ == Position::Top ? currentMargin_
                                                  : host_->height() - height - currentMargin_;
  current_->setGeometry(currentMargin_, y, width, height);
}

void OverlayHost::finishCurrent(unsigned long long token) {
  if (token != token_ || !current_) {
    return;  // already closed
  }
  timer_.stop();
  current_->hide();
  current_->deleteLater();
  current_ = nullptr;
  ++token_;
  emit snackbarClosed();
  showNext();
}

void OverlayHost::closeCurrent() {
  if (showing()) {
    finishCurrent(token_);
  } else if (!queue_.empty()) {
    queue_.pop_front();
  }
}

void OverlayHost::clear() {
  queue_.clear();
  if (current_) {
    timer_.stop();
    current_->deleteLater();
    current_ = nullptr;
    ++token_;
  }
}

void OverlayHost::closeAll() {
  queue_.clear();
  if (showing()) {
    finishCurrent(token_);
  }
}
