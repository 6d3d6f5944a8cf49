// The driver's verbs for the notification inbox:
//   inboxcards   the titles of the inbox's cards, "inboxcards a | b"; "none"
//                while it says "No Notifications Yet", "loading" before either
#include <QLabel>

#include "e2e_driver.h"

namespace inbox_commands {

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

const e2e::Commands commands{{"inboxcards", &listInboxCards}};

}  // namespace inbox_commands
