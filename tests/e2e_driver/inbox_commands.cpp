// The driver's verbs for the notification inbox:
//   inboxcards   the titles of the inbox's cards, "inboxcards a | b"; "none"
//                while it says "No Notifications Yet", "loading" before either
//   inboxfetched the fetches of the registered inbox controller that have
//                ended, "inboxfetched 1", counted from its registration;
//                "inboxfetched none" while none is registered
#include <QLabel>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "control/notification/notification_con.h"
#include "e2e_driver.h"
#include "state/services.h"

namespace inbox_commands {

// A fetch runs a second after its controller starts: ended fetches are
// counted from when the controller is registered (looked for every 20 ms, far
// sooner than its fetch), so that a test can wait for one.
struct InboxWatch {
  QPointer<NotificationController> watched;
  bool loading = false;
  int fetched = 0;
};

InboxWatch& inboxWatch() {
  static InboxWatch watch;
  return watch;
}

void watchInbox() {
  const auto controller = Services::instance().find<NotificationController>();
  if (!controller || controller.get() == inboxWatch().watched) {
    return;
  }
  NotificationController* watched = controller.get();
  inboxWatch() = InboxWatch{watched, watched->isLoading, 0};
  QObject::connect(watched, &Controller::updated, watched, [watched] {
    InboxWatch& watch = inboxWatch();
    if (watch.watched != watched) {
      return;
    }
    if (watch.loading && !watched->isLoading) {
      ++watch.fetched;
    }
    watch.loading = watched->isLoading;
  });
}

// From the first route on, when the application's objects exist.
const e2e::RouteWatch routeWatch{[] {
  static QTimer* looking = nullptr;
  if (!looking) {
    looking = new QTimer(QCoreApplication::instance());
    QObject::connect(looking, &QTimer::timeout, looking, &watchInbox);
    looking->start(20);
  }
  watchInbox();
}};

void reportInboxFetched(const QString&) {
  watchInbox();
  if (!Services::instance().find<NotificationController>()) {
    e2e::report(QStringLiteral("inboxfetched none"));
    return;
  }
  e2e::report(QStringLiteral("inboxfetched %1").arg(inboxWatch().fetched));
}

void listInboxCards(const QString&) {
  QWidget* window = e2e::mainWindow();
  if (!window) {
    e2e::report(QStringLiteral("inboxcards loading"));
    return;
  }
  QStringList titles;
  for (QWidget* card : window->findChildren<QWidget*>(QStringLiteral("notificationCard"))) {
    if (!card->isVisible()) {
      continue;
    }
    if (auto* title = card->findChild<QLabel*>(QStringLiteral("notificationTitle"))) {
      titles << title->text();
    }
  }
  if (!titles.isEmpty()) {
    e2e::report(QStringLiteral("inboxcards ") + titles.join(QStringLiteral(" | ")));
  } else if (e2e::findVisible<QLabel>(QStringLiteral("noNotifications"))) {
    e2e::report(QStringLiteral("inboxcards none"));
  } else {
    e2e::report(QStringLiteral("inboxcards loading"));
  }
}

const e2e::Commands commands{{"inboxcards", &listInboxCards},
                             {"inboxfetched", &reportInboxFetched}};

}  // namespace inbox_commands
