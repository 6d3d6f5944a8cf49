#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QString>

class ReminderScheduler;

// The application's one gateway to local reminders: a reminder is kept by the
// desktop reminder layer, shown at its time as a desktop notification with the
// task's name as title and its notes as body (the in-window reminder banner
// where the desktop has no notification service) and armed again at the next
// start.
// Process-wide, made on first use; UI thread only.
class NotificationService {
 public:
  static NotificationService& instance();

  // Schedules the reminder `id` at a local date and time of the device,
  // replacing one with the same id. Throws when the local time zone is
  // unknown or the reminder cannot be kept.
  QCoro::Task<> showScheduledNotification(QDateTime startTime, int id, QString title, QString body);
  // Cancels the reminder `id`; throws when the change cannot be kept.
  QCoro::Task<> cancelNotification(int id);

 private:
  NotificationService();
  ReminderScheduler& reminders_;
};
