#include "control/notification_service.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QTimeZone>
#include <stdexcept>

#include "model/function/reminder_banner.h"
#include "services/reminder_scheduler.h"

namespace {

// The application's icon: the window's when the host gave it one, else the
// round mark at the start of the logo.
QIcon applicationIcon() {
  if (!QGuiApplication::windowIcon().isNull()) {
    return QGuiApplication::windowIcon();
  }
  const QPixmap logo(QStringLiteral(":/assets/img/l2.png"));
  return QIcon(logo.copy(0, 0, logo.height(), logo.height()));
}

}  // namespace

NotificationService& NotificationService::instance() {
  static NotificationService* service = new NotificationService;  // lives until the process ends
  return *service;
}

NotificationService::NotificationService() : reminders_(ReminderScheduler::instance()) {
  reminders_.setFallbackPresenter(
      [](const QString& title, const QString& body) { showReminderBanner(title, body); },
      &closeReminderBanners);
  reminders_.setTrayIcon(applicationIcon());
  // Arms what was scheduled before this start, unless the start-up found the
  // reminders in place another account's and left them closed.
  if (reminders_.path().isEmpty() && !reminders_.isClosed()) {
    reminders_.open(ReminderScheduler::defaultPath());
  }
}

QCoro::Task<> NotificationService::showScheduledNotification(QDateTime startTime,
                                                             int id,
                                                             QString title,
                                                             QString body) {
  const QByteArray zoneName = QTimeZone::systemTimeZoneId();
  const QTimeZone zone(zoneName);
  if (zoneName.isEmpty() || !zone.isValid()) {
    throw std::runtime_error("The local time zone is unknown");
  }
  // The form gives a local date and time; the layer keeps absolute moments.
  QDateTime local = startTime;
  local.setTimeZone(zone);
  reminders_.schedule({id, local, title, body});
  co_return;
}

QCoro::Task<> NotificationService::cancelNotification(int id) {
  reminders_.cancel(id);
  co_return;
}
