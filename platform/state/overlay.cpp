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
    while (!pendingNotices_.empty()) {
      Snackbar notice = std::move(pendingNotices_.front());
      pendingNotices_.pop_front();
      presentNotice(std::move(notice));
    }
  }
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize) {
    place();
    placeNotices();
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
  placeNotices();  // a notice stays on top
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
  pendingNotices_.clear();
  for (Notice& notice : notices_) {
    if (notice.widget) {
      notice.widget->deleteLater();
    }
  }
  notices_.clear();
}

void OverlayHost::showNotice(Snackbar notice) {
  if (!host_) {
    pendingNotices_.push_back(std::move(notice));
    return;
  }
  presentNotice(std::move(notice));
}

void OverlayHost::presentNotice(Snackbar notice) {
  const unsigned long long id = ++noticeIds_;
  QPointer<OverlayHost> self(this);
  QWidget* widget = notice.build(host_, [self, id] {
    if (self) {
      self->closeNotice(id);
    }
  });
  if (!widget) {
    return;
  }
  // The widget owns its timer: a notice closed by its timer is deleted later.
  auto* timer = new QTimer(widget);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this, id] { closeNotice(id); });
  timer->start(notice.durationMs);
  notices_.push_back({id, widget, notice.durationMs, notice.margin});
  placeNotices();
  widget->show();
}

void OverlayHost::closeNotice(unsigned long long id) {
  for (auto it = notices_.begin(); it != notices_.end(); ++it) {
    if (it->id == id) {
      if (it->widget) {
        it->widget->hide();
        it->widget->deleteLater();
      }
      notices_.erase(it);
      placeNotices();
      return;
    }
  }
}

void OverlayHost::placeNotices() {
  if (!host_) {
    return;
  }
  int y = 0;
  for (Notice& notice : notices_) {
    if (!notice.widget) {
      continue;
    }
    const int width = host_->width() - 2 * notice.margin;
    const int height = notice.widget->heightForWidth(width) > 0
                           ? notice.widget->heightForWidth(width)
                           : notice.widget->sizeHint().height();
    y += notice.margin;
    notice.widget->setGeometry(notice.margin, y, width, height);
    notice.widget->raise();  // over a snackbar shown since
    y += height;
  }
}

QList<QWidget*> OverlayHost::notices() const {
  QList<QWidget*> shown;
  for (const Notice& notice : notices_) {
    if (notice.widget) {
      shown << notice.widget;
    }
  }
  return shown;
}

int OverlayHost::noticeDurationMs(const QWidget* widget) const {
  for (const Notice& notice : notices_) {
    if (notice.widget == widget) {
      return notice.durationMs;
    }
  }
  return 0;
}

void OverlayHost::closeAll() {
  queue_.clear();
  if (showing()) {
    finishCurrent(token_);
  }
}
