#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// The one host above the navigator. It owns the snackbar queue: one snackbar on
// screen at a time, in the order requested; the next one shows when the current
// one closes (after its duration or through its own button). Snackbars stay on
// screen across route changes.
//
// It also holds notices (a reminder, say): laid over the host apart from the
// snackbar queue, over any snackbar, below the screen's app bar (see
// setNoticeTop), stacked downwards in the order asked for. As many show as
// the host has room for; the rest wait in order and each shows when one
// closes, its time starting only then, so every notice is seen for its whole
// time. A back never closes one: only its own button or its duration does, so
// a notice is not lost to a key meant for the screen. Process-wide; UI thread
// only.
class OverlayHost : public QObject {
  Q_OBJECT

 public:
  enum class Position { Top, Bottom };

  struct Snackbar {
    // Builds the snackbar's widget; `close` closes this snackbar (only the first
    // call counts).
    std::function<QWidget*(QWidget* parent, std::function<void()> close)> build;
    int durationMs = 3000;
    Position position = Position::Bottom;
    int margin = 10;
  };

  static OverlayHost& instance();

  // The widget over which snackbars are laid out (the application shell).
  // Snackbars asked for while there is none wait in the queue and the first
  // shows as soon as a host is set.
  void setHost(QWidget* host);
  QWidget* host() const { return host_; }

  void enqueue(Snackbar snackbar);

  bool hasSnackbar() const { return showing() || !queue_.empty(); }
  bool showing() const { return current_ != nullptr; }
  int queued() const { return static_cast<int>(queue_.size()); }
  QWidget* currentWidget() const { return current_; }
  int currentDurationMs() const { return currentDurationMs_; }
  Position currentPosition() const { return currentPosition_; }

  // Closes the shown snackbar, or drops the first queued one when none shows.
  void closeCurrent();
  // Closes the shown snackbar and drops the queued ones.
  void closeAll();
  // Drops every snackbar and notice (tests only).
  void clear();

  // Shows a notice (its `position` is not used), or queues it while the host
  // has no room; one asked for while there is no host shows as soon as a host
  // is set.
  void showNotice(Snackbar notice);
  // The notices on screen, top first.
  QList<QWidget*> notices() const;
  // How many notices wait for room.
  int waitingNotices() const { return static_cast<int>(waitingNotices_.size()); }
  // Where notices begin, in the host's coordinates (the application passes the
  // bottom of the screen's app bar); read at every placing, 0 without one.
  void setNoticeTop(std::function<int(QWidget* host)> top) { noticeTop_ = std::move(top); }
  // Closes every notice, shown or waiting, and drops those asked for before
  // there was a host (sign-out: they belong to the former account).
  void closeNotices();
  // How long `notice` stays unless closed, 0 for none on screen.
  int noticeDurationMs(const QWidget* notice) const;

 signals:
  void snackbarShown(QWidget* widget);
  void snackbarClosed();

 private:
  OverlayHost();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showNext();
  void place();
  void finishCurrent(unsigned long long token);
  void queueNotice(Snackbar notice);
  void closeNotice(unsigned long long id);
  // Shows waiting notices while there is room, then lays out the shown ones.
  void placeNotices();
  int noticeHeight(QWidget* widget, int margin) const;

  struct Notice {
    unsigned long long id = 0;
    QPointer<QWidget> widget;  // built hidden when asked for
    int durationMs = 0;
    int margin = 10;
  };

  QPointer<QWidget> host_;
  std::deque<Snackbar> queue_;
  QPointer<QWidget> current_;
  int currentDurationMs_ = 0;
  int currentMargin_ = 10;
  Position currentPosition_ = Position::Bottom;
  unsigned long long token_ = 0;
  QTimer timer_;
  std::deque<Snackbar> pendingNotices_;
  std::deque<Notice> notices_;         // on screen, top first
  std::deque<Notice> waitingNotices_;  // built, hidden, in order
  unsigned long long noticeIds_ = 0;
  std::function<int(QWidget* host)> noticeTop_;
  QMetaObject::Connection routes_;
};
