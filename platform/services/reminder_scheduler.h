#pragma once

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Local reminders on the desktop, which has no local-notification facility of
// its own: scheduled reminders are kept in a small file, armed as a timer
// while the application runs and armed again at the next start. A reminder
// that fell due while the application was closed is shown at that start. A
// due reminder goes to the desktop's notification service (DesktopNotifier),
// or, where there is none, to the fallback presenter.
// Process-wide; UI thread only.
class ReminderScheduler : public QObject {
  Q_OBJECT

 public:
  struct Reminder {
    int id = 0;
    QDateTime at;  // an absolute moment
    QString title;
    QString body;
  };
  using Clock = std::function<QDateTime()>;
  using Presenter = std::function<void(const QString& title, const QString& body)>;

  static ReminderScheduler& instance();
  // The file in the user's application-data folder.
  static QString defaultPath();

  // Loads the reminders kept in `path` and arms them. A damaged file is kept
  // aside (time-stamped when an earlier one is kept already) and the
  // scheduler starts empty. A file that exists but cannot be read is left as
  // it is, and said so: printed now, and every schedule or cancel then throws
  // with that reason rather than overwrite it. The file is written for the
  // owner only.
  void open(const QString& path);
  // Why the file is left alone, empty when it was read.
  QString unreadableReason() const { return unreadable_; }
  // The file opened last; empty before the first open.
  QString path() const { return path_; }
  // Forgets the reminders in memory and disarms them, the file left as it is
  // (sign-out moves it away with its account); every schedule throws until
  // the next open.
  void close();
  bool isClosed() const { return closed_; }
  // Takes back what was shown of the reminders: the desktop's notices are
  // withdrawn and the fallback's withdrawal runs (sign-out: the next account
  // sees none of them). What is pending stays.
  void withdrawShown();

  // Schedules (or replaces) the reminder with its id; throws std::runtime_error
  // when it cannot be kept.
  void schedule(const Reminder& reminder);
  // Forgets the reminder with that id; throws when the file cannot be written.
  void cancel(int id);
  QList<Reminder> pending() const { return reminders_; }

  // Tests: the clock that decides what is due (default: the system clock).
  void setClock(Clock clock);
  // How a due reminder is shown when the desktop has no notification service
  // (the application passes its in-window banner); without one it is printed.
  // `withdraw` takes back all it showed.
  void setFallbackPresenter(Presenter presenter, std::function<void()> withdraw = {}) {
    fallback_ = std::move(presenter);
    withdrawFallback_ = std::move(withdraw);
  }

  // The icon of the desktop's message: the application's (default: its window icon).
  void setTrayIcon(const QIcon& icon) { trayIcon_ = icon; }
  QIcon trayIcon() const;

  // Shows every reminder that is due by the clock and re-arms the timer.
  void checkDue();

 signals:
  void reminderShown(int id, const QString& title, const QString& body);

 private:
  ReminderScheduler();
  void save() const;
  void arm();
  void removeId(int id);
  // Saves the changed list and re-arms; on a failed save restores `before`.
  void commit(const QList<Reminder>& before);
  void present(const Reminder& reminder);

  QString path_;
  QString unreadable_;
  bool closed_ = false;
  QList<Reminder> reminders_;
  Clock clock_;
  Presenter fallback_;
  std::function<void()> withdrawFallback_;
  QIcon trayIcon_;
  QTimer timer_;
};
