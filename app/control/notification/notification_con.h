#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

#include "model/notification/notifications_model.h"
#include "state/controller.h"
#include "vesko/box.h"
#include "vesko/value.h"

// The notification inbox: the items fetched for the device's topics, merged
// into the box "notifications" (key "notifications", newest first), and the
// unread count that the home shell's bell shows. Deleted items are remembered
// by identifier in the same box (key "deletedNotifications") so that a later
// fetch does not bring them back; an identifier is forgotten once a fetch no
// longer returns it. Registered in Services by the home shell or
// the inbox screen; UI thread only.
class NotificationController : public Controller {
  Q_OBJECT

 public:
  NotificationController();

  // Shows the stored items, then fetches one second later.
  void onInit() override;

  // Asks the backend for the items since the preference timeEnter and merges
  // them: new ones first, stored ones keep their read flag. A transport
  // failure keeps the stored items; a malformed answer throws, leaving the box
  // unchanged. The loading flag is cleared in every case. A controller that is
  // no longer live (its route gone, or signed out) asks and writes nothing.
  QCoro::Task<> fetchNotifications();
  void markAsRead(const QString& id);
  // Removes the item and remembers its identifier; an unknown one does nothing.
  QCoro::Task<> deleteNotification(const QString& id);

  // The age of a "yyyy-MM-dd HH:mm:ss" local time, e.g. "3 hours ago".
  static QString formatTimeAgo(const QString& timestamp,
                               const QDateTime& now = QDateTime::currentDateTime());

  // Reloads the shown list from the box.
  void loadStored();

  // The inbox is the signed-in account's: sign-out forgets every item, read
  // flag and deletion, in the box and in the registered controller.
  static void emptyInbox();

  QList<NotificationsModel> notifications;  // newest first
  bool isLoading = false;
  Rx<int> unreadCount{0};

 private:
  QList<NotificationsModel> readStored() const;
  void writeStored();
  QSet<qint64> deletedIds() const;
  // Forgets the deleted identifiers that a non-empty answer no longer holds.
  void pruneDeleted(const QSet<qint64>& deleted, const QList<NotificationsModel>& answer);
  int countUnread() const;
  NotificationsModel* find(const QString& id);

  std::shared_ptr<vesko::BoxImpl<vesko::Value>> box_;
};
