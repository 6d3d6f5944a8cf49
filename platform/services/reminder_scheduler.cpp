/*
 * Keeps reminders in a list, mirrors the list to a JSON file and drives it with one single-shot
 * timer. open() loads the list, then checkDue() shows what is past and arms the timer for the
 * rest; each timeout runs checkDue() again. schedule() and cancel() change the list, then commit()
 * saves it and re-arms, or restores the old list if the save throws. A file that cannot be read
 * sets unreadable_, which makes save() refuse until open() or close() clears it.
 */
#include "reminder_scheduler.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "desktop_notifier.h"
#include "own_files.h"

namespace {

// A timer cannot wait for more than about 24 days; look again every hour.
constexpr qint64 kLongestWaitMs = 60 * 60 * 1000;

}  // namespace

ReminderScheduler& ReminderScheduler::instance() {
  static ReminderScheduler* scheduler = new ReminderScheduler;  // lives until the process ends
  return *scheduler;
}

QString ReminderScheduler::defaultPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("reminders.json"));
}

ReminderScheduler::ReminderScheduler() : clock_([] { return QDateTime::currentDateTimeUtc(); }) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &ReminderScheduler::checkDue);
}

void ReminderScheduler::open(const QString& path) {
  path_ = path;
  closed_ = false;
  unreadable_.clear();
  reminders_.clear();
  QFile file(path_);
  if (!file.exists()) {
    // With an empty list this only stops a timer left from the file opened before.
    checkDue();
    return;
  }
  const bool opened = file.open(QIODevice::ReadOnly);
  const QByteArray bytes = opened ? file.readAll() : QByteArray();
  if (!opened || file.error() != QFileDevice::NoError) {
    // It may be whole and only held or closed to us now: never replaced by
    // the next save, which would lose every reminder it keeps.
    unreadable_ = QStringLiteral("The reminders file %1 cannot be read (%2); it was left as it is.")
                      .arg(path_, file.errorString());
    std::cout << "Reminders: " << unreadable_.toStdString() << std::endl;
    return;
  }
  file.close();
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isArray()) {
    const QString aside = keepAside(path_);
    std::cout << "Reminders: the file " << path_.toStdString() << " is damaged; it was kept as "
              << aside.toStdString() << " and no reminder is scheduled." << std::endl;
  }
  // After a damaged file the array is empty and the loop adds nothing. An entry whose time does
  // not parse is skipped on its own; the others are kept.
  for (const QJsonValue& value : document.array()) {
    const QJsonObject object = value.toObject();
    Reminder reminder{object.value("id").toInt(),
                      QDateTime::fromString(object.value("at").toString(), Qt::ISODateWithMs),
                      object.value("title").toString(), object.value("body").toString()};
    if (reminder.at.isValid()) {
      reminders_ << reminder;
    }
  }
  checkDue();
}

void ReminderScheduler::close() {
  timer_.stop();
  reminders_.clear();
  unreadable_.clear();
  closed_ = true;
}

void ReminderScheduler::withdrawShown() {
  DesktopNotifier::instance().withdrawAll();
  if (withdrawFallback_) {
    withdrawFallback_();
  }
}

void ReminderScheduler::save() const {
  if (path_.isEmpty()) {
    return;  // not opened: kept in memory only
  }
  if (!unreadable_.isEmpty()) {
    throw std::runtime_error(unreadable_.toStdString());
  }
  QJsonArray array;
  for (const Reminder& reminder : reminders_) {
    // The time is stored in UTC, so the moment stays the same if the computer's time zone changes
    // before the next start.
    array.append(QJsonObject{{"id", reminder.id},
                             {"at", reminder.at.toUTC().toString(Qt::ISODateWithMs)},
                             {"title", reminder.title},
                             {"body", reminder.body}});
  }
  const QString failure =
      writeOwnerOnly(path_, QJsonDocument(array).toJson(QJsonDocument::Compact));
  if (!failure.isEmpty()) {
    throw std::runtime_error("Cannot write the reminders to " + path_.toStdString() + ": " +
                             failure.toStdString());
  }
}

void ReminderScheduler::schedule(const Reminder& reminder) {
  if (!reminder.at.isValid()) {
    throw std::invalid_argument("A reminder needs a valid time");
  }
  if (closed_) {
    // Kept in memory only, it would remind whoever signs in next.
    throw std::runtime_error("No account's reminders are open");
  }
  // The snapshot lets commit() undo the change. Taking out the same id first means that scheduling
  // id 7 twice leaves one reminder, the later one.
  const QList<Reminder> before = reminders_;
  removeId(reminder.id);
  reminders_ << reminder;
  commit(before);
}

void ReminderScheduler::cancel(int id) {
  const QList<Reminder> before = reminders_;
  removeId(id);
  // An unknown id means no change, so no file is written. This also covers a closed scheduler,
  // whose list is empty.
  if (reminders_.size() == before.size()) {
    return;
  }
  commit(before);
}

void ReminderScheduler::removeId(int id) {
  reminders_.erase(std::remove_if(reminders_.begin(), reminders_.end(),
                                  [&](const Reminder& r) { return r.id == id; }),
                   reminders_.end());
}

void ReminderScheduler::commit(const QList<Reminder>& before) {
  // The list in memory never runs ahead of the file.
  try {
    save();
  } catch (...) {
    reminders_ = before;
    throw;
  }
  // Reached only after a successful save; on a failure the old list is back and the timer is still
  // armed for it.
  arm();
}

QIcon ReminderScheduler::trayIcon() const {
  return trayIcon_.isNull() ? QGuiApplication::windowIcon() : trayIcon_;
}

void ReminderScheduler::setClock(Clock clock) {
  // The running timer was computed from the old clock. A reminder that is due by the new one is
  // shown when the timer fires, not inside this call.
  clock_ = std::move(clock);
  arm();
}

void ReminderScheduler::checkDue() {
  const QDateTime now = clock_();
  QList<Reminder> due;
  QList<Reminder> later;
  for (const Reminder& reminder : reminders_) {
    (reminder.at <= now ? due : later) << reminder;
  }
  if (!due.isEmpty()) {
    // Due reminders leave the list before any is shown, so a slot on reminderShown that schedules
    // another or calls checkDue() works on the remaining list and shows none twice.
    reminders_ = later;
    try {
      save();
    } catch (const std::exception& error) {
      // Shown anyway; the file may show it once more at the next start.
      std::cout << "Reminders: " << error.what() << std::endl;
    }
    std::sort(due.begin(), due.end(),
              [](const Reminder& a, const Reminder& b) { return a.at < b.at; });
    for (const Reminder& reminder : due) {
      present(reminder);
    }
  }
  arm();
}

void ReminderScheduler::arm() {
  timer_.stop();
  if (reminders_.isEmpty()) {
    return;
  }
  const auto next =
      std::min_element(reminders_.begin(), reminders_.end(),
                       [](const Reminder& a, const Reminder& b) { return a.at < b.at; });
  // A moment already past gives 0 and fires at once. One three hours ahead is capped at 3,600,000
  // ms; checkDue() then finds nothing due and arms the next step. The hourly look also picks up a
  // changed system clock.
  const qint64 wait = std::clamp<qint64>(clock_().msecsTo(next->at), 0, kLongestWaitMs);
  timer_.start(static_cast<int>(wait));
}

void ReminderScheduler::present(const Reminder& reminder) {
  emit reminderShown(reminder.id, reminder.title, reminder.body);
  // Where the desktop turns out to have no service after all, the window shows it.
  auto inWindow = [fallback = fallback_, title = reminder.title, body = reminder.body] {
    if (fallback) {
      fallback(title, body);
    } else {
      std::cout << "Reminder: " << title.toStdString() << ": " << body.toStdString() << std::endl;
    }
  };
  if (DesktopNotifier& desktop = DesktopNotifier::instance(); desktop.available()) {
    desktop.notify(reminder.title, reminder.body, trayIcon(), std::move(inWindow));
  } else {
    inWindow();
  }
}
