/*
 * Shows the inbox as one of three stacked pages: waiting, empty, or a list of reused cards.
 * refresh() picks the page and copies the controller's notifications into shown_; the list's fill
 * and tap callbacks look up rows in that copy, so row numbers keep their meaning until the next
 * copy. Deleting and opening then go by identifier instead of row, and openItem() searches the
 * controller's current list for it.
 */
#include "view/notification/notification_page.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "control/notification/notification_con.h"
#include "model/design/my_app_bar.h"
#include "model/design/waiting_indicator.h"
#include "model/theme/apptextstyle.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"
#include "view/notification/notification_card.h"
#include "widgets/card_list.h"
#include "widgets/plain_text.h"

namespace {

// Without a root navigator this does nothing.
void goHome() {
  if (Navigator* root = Navigator::root()) {
    root->replaceAll(QStringLiteral("/home"));
  }
}

QLabel* centred(const QString& text, const TextStyle& style, QWidget* parent) {
  auto* label = new PlainLabel(text, parent);
  style.applyTo(label);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// Measures the row height instead of fixing it: a temporary card is filled with one-line sample
// text and its size hint is taken, so the height follows the fonts in use. The null callback will
// do, as this card is never clicked. The constructor calls this once, so the height stays as it
// was when the page was built.
CardList::Layout cardLayout() {
  CardList::Layout layout;
  NotificationsModel sample;
  sample.notificationTitle = sample.notificationBody = QStringLiteral("Ag");
  NotificationCard card(nullptr);
  card.setItem(sample, QStringLiteral("Ag"));
  layout.rowHeight = card.sizeHint().height();
  layout.spacing = 6;
  layout.margins = QMargins(9, 9, 9, 9);
  return layout;
}

}  // namespace

NotificationPage::NotificationPage(QWidget* parent) : Screen(parent) {
  controller_ = Services::instance().find<NotificationController>();
  if (!controller_) {
    controller_ = Services::instance().put(std::make_shared<NotificationController>());
  }
  follow(controller_);
  setBackHandler([] {
    goHome();
    return true;
  });
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The arrow replaces every route with "/home"; the default home button stays.
  layout->addWidget(
      new MyAppBar(QStringLiteral("Notifications"), false, std::nullopt, nullptr, 70, this));

  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  waiting_ = new WaitingIndicator(50, Qt::AlignCenter, body);
  empty_ = new PlainLabel(QStringLiteral("No Notifications Yet"), body);
  empty_->setObjectName(QStringLiteral("noNotifications"));
  empty_->setAlignment(Qt::AlignCenter);
  QFont emptyFont = empty_->font();
  emptyFont.setPixelSize(15);
  empty_->setFont(emptyFont);
  QPalette emptyPalette = empty_->palette();
  emptyPalette.setColor(QPalette::WindowText, Qt::gray);
  empty_->setPalette(emptyPalette);
  // The delete callback of each card holds the controller weakly, so a click after the controller
  // has gone does nothing.
  std::weak_ptr<NotificationController> weak = controller_;
  list_ = new CardList(
      cardLayout(),
      [weak](QWidget* parent) {
        return new NotificationCard(
            [weak](const QString& id) {
              if (auto controller = weak.lock()) {
                detach(controller->deleteNotification(id));
              }
            },
            parent);
      },
      [this](QWidget* card, int row) {
        const NotificationsModel& item = shown_.at(row);
        // The cast relies on the factory above making nothing but NotificationCard, so the two
        // functions must change together. The age is worked out at each fill, not kept with the
        // item.
        static_cast<NotificationCard*>(card)->setItem(
            item, NotificationController::formatTimeAgo(item.notificationTimestamp));
      },
      body);
  list_->setObjectName(QStringLiteral("notifications"));
  connect(list_, &CardList::tapped, this,
          [this](int row) { openItem(QString::number(shown_.at(row).notificationId)); });
  stack_->addWidget(waiting_);
  stack_->addWidget(empty_);
  stack_->addWidget(list_);
  layout->addWidget(body, 1);
  // Uses the stack and its three pages, so it has to come after they have been made.
  refresh();
}

// Loading takes precedence over an empty list, so "No Notifications Yet" does not appear before
// loading has ended. Both early returns leave shown_ and the list's count as they were, still
// matching each other.
void NotificationPage::refresh() {
  if (controller_->isLoading) {
    stack_->setCurrentWidget(waiting_);
    return;
  }
  if (controller_->notifications.isEmpty()) {
    stack_->setCurrentWidget(empty_);
    return;
  }
  // Replaced before setCount(), since a card filled during that call reads shown_.at(row). In the
  // other order, growing from 3 items to 5 could ask for row 4 of a list that still has 3.
  shown_ = controller_->notifications;
  list_->setCount(static_cast<int>(shown_.size()));
  stack_->setCurrentWidget(list_);
}

// An identifier that is no longer in the controller's list is dropped: nothing is marked and no
// dialog opens. The search runs to the end, so of two items with the same identifier the later one
// is shown.
void NotificationPage::openItem(const QString& id) {
  NotificationsModel shown;
  bool found = false;
  for (const NotificationsModel& item : controller_->notifications) {
    if (QString::number(item.notificationId) == id) {
      shown = item;
      found = true;
    }
  }
  if (!found) {
    return;
  }
  // The item has been copied by now, so the dialog's texts do not depend on what marking does to
  // the list. Marking happens even if there is no navigator to show the dialog.
  controller_->markAsRead(id);
  Navigator* root = Navigator::root();
  if (!root) {
    return;
  }
  // The builder captures its own copy of the item, so it can run after openItem() has returned.
  // The frame is made without a parent and handed over as the return value.
  detach(root->showDialog([shown](std::function<void(const QVariant&)>) -> QWidget* {
    auto* dialog = new QFrame;
    dialog->setObjectName(QStringLiteral("notificationDialog"));
    dialog->setAutoFillBackground(true);
    dialog->setMaximumWidth(450);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(centred(shown.notificationTitle, fontStyle18bold(), dialog));
    column->addWidget(centred(shown.notificationBody, fontStyle15Bold(), dialog));
    column->addWidget(centred(shown.notificationContent, fontStyle15(), dialog));
    return dialog;
  }));
}
