/*
 * Lays snackbars and notices over one host widget. A snackbar goes from enqueue() through
 * showNext() to finishCurrent(), which brings up the next one, and a token tells the current
 * snackbar from earlier ones. A notice is built hidden, waits in waitingNotices_ and moves to
 * notices_ once placeNotices() finds room for it. Until setHost() supplies a host, both kinds are
 * kept as unbuilt requests.
 */
#include "overlay.h"

#include <QEvent>
#include <algorithm>

#include "navigator.h"
#include "route.h"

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
  disconnect(routes_);
  if (host_) {
    host_->installEventFilter(this);
    // A new screen may have an app bar of another height, and it moves in.
    if (auto* navigator = host_->findChild<Navigator*>()) {
      // The navigator is looked up only here, so it must already be a descendant of the host. The
      // first placing follows the new route at once; the second comes 350 ms later, 50 ms past a
      // transition of default length.
      routes_ = connect(navigator, &Navigator::routesChanged, this, [this] {
        placeNotices();
        QTimer::singleShot(kDefaultTransitionMs + 50, this, [this] { placeNotices(); });
      });
    }
    // Snackbars asked for before there was a host (a reminder due at start)
    // show now, rather than wait unseen for a back press to drop them.
    if (!showing()) {
      showNext();
    }
    while (!pendingNotices_.empty()) {
      Snackbar notice = std::move(pendingNotices_.front());
      pendingNotices_.pop_front();
      // Only builds the notice; the single placeNotices() below then places them all in the order
      // asked for.
      queueNotice(std::move(notice));
    }
    placeNotices();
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
  // Ties close to this snackbar: if token_ was 4, this one gets 5 and finishing it raises token_
  // to 6, so a repeated close carrying 5 does nothing.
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
  // A builder may return null; that request is skipped and the next one tried until the queue is
  // empty.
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
  // heightForWidth() is -1 for a widget whose height does not depend on its width, and the size
  // hint serves instead. In a host of 400 by 800 with margin 10, a bottom snackbar 50 high gets
  // width 380 and y = 740.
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
  // Deletion waits for the event loop because close may be running inside a click handler of this
  // very widget.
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

// Unlike finishCurrent(), this emits no snackbarClosed and starts no next snackbar.
void OverlayHost::clear() {
  queue_.clear();
  if (current_) {
    timer_.stop();
    current_->deleteLater();
    current_ = nullptr;
    ++token_;
  }
  closeNotices();
}

void OverlayHost::closeNotices() {
  pendingNotices_.clear();
  for (auto* notices : {&notices_, &waitingNotices_}) {
    for (Notice& notice : *notices) {
      if (notice.widget) {
        notice.widget->hide();
        notice.widget->deleteLater();
      }
    }
    notices->clear();
  }
}

void OverlayHost::showNotice(Snackbar notice) {
  if (!host_) {
    pendingNotices_.push_back(std::move(notice));
    return;
  }
  queueNotice(std::move(notice));
  placeNotices();
}

void OverlayHost::queueNotice(Snackbar notice) {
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
  // An explicit hide keeps the widget from appearing along with its host when the host itself is
  // shown.
  widget->hide();
  waitingNotices_.push_back({id, widget, notice.durationMs, notice.margin});
}

void OverlayHost::closeNotice(unsigned long long id) {
  for (auto* notices : {&notices_, &waitingNotices_}) {
    const auto it = std::find_if(notices->begin(), notices->end(),
                                 [id](const Notice& notice) { return notice.id == id; });
    if (it != notices->end()) {
      if (it->widget) {
        it->widget->hide();
        it->widget->deleteLater();
      }
      // The erase invalidates the iterators, so the search ends here; ids are unique, so no second
      // match is possible. Placing again lets waiting notices use the freed room.
      notices->erase(it);
      placeNotices();
      return;
    }
  }
}

int OverlayHost::noticeHeight(QWidget* widget, int margin) const {
  const int width = host_->width() - 2 * margin;
  return widget->heightForWidth(width) > 0 ? widget->heightForWidth(width)
                                           : widget->sizeHint().height();
}

// Works in three passes: add up the shown notices, admit waiting ones, then set every position.
// With top 56, a host 300 high, and notices 80 high with margin 10, the bottoms fall at 146, 236
// and 326; the limit is 290, so the third waits.
void OverlayHost::placeNotices() {
  if (!host_) {
    return;
  }
  const int top = noticeTop_ ? std::clamp(noticeTop_(host_), 0, host_->height()) : 0;
  int y = top;
  for (Notice& notice : notices_) {
    if (notice.widget) {
      y += notice.margin + noticeHeight(notice.widget, notice.margin);
    }
  }
  // A waiting notice shows when it fits whole above the host's bottom, or
  // when none shows (a host too small for any would hold them all back).
  while (!waitingNotices_.empty()) {
    Notice& next = waitingNotices_.front();
    if (next.widget) {
      const int bottom = y + next.margin + noticeHeight(next.widget, next.margin);
      if (!notices_.empty() && bottom > host_->height() - next.margin) {
        // Stops at the first that does not fit, even if a smaller one follows, which keeps the
        // order asked for.
        break;
      }
      y = bottom;
      // The widget owns its timer: a notice closed by its timer is deleted later.
      auto* timer = new QTimer(next.widget);
      timer->setSingleShot(true);
      connect(timer, &QTimer::timeout, this, [this, id = next.id] { closeNotice(id); });
      // Started once, on admission, so later placings after a resize or route change do not
      // prolong the stay.
      timer->start(next.durationMs);
      notices_.push_back(next);
    }
    waitingNotices_.pop_front();
  }
  y = top;
  for (Notice& notice : notices_) {
    if (!notice.widget) {
      continue;
    }
    const int height = noticeHeight(notice.widget, notice.margin);
    y += notice.margin;
    notice.widget->setGeometry(notice.margin, y, host_->width() - 2 * notice.margin, height);
    notice.widget->show();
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
  // Emptied first, since finishCurrent() would otherwise show the next queued snackbar.
  queue_.clear();
  if (showing()) {
    finishCurrent(token_);
  }
}
