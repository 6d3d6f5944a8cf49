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
//
// The shown list is what the box holds: every change of it is written back whole. A long list
// is read, merged and encoded off the UI thread and written with one write on it (the latest
// change wins); a write of the session still current completes after the screen has gone.
class NotificationController : public Controller {
  Q_OBJECT

 public:
  NotificationController();
  ~NotificationController() override;

  // Loads the stored items, then fetches one second later.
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

  // Reloads the shown list from the box; a fetch waits for it.
  QCoro::Task<> loadStored();

  // The inbox is the signed-in account's: sign-out forgets every item, read
  // flag and deletion, in the box and in the registered controller.
  static void emptyInbox();

  QList<NotificationsModel> notifications;  // newest first
  bool isLoading = false;
  Rx<int> unreadCount{0};

 private:
  QCoro::Task<> start();
  // Writes the shown list to the box, unless a later write is asked for before this one is
  // encoded.
  QCoro::Task<> writeStored();
  // A change of the shown list that the box is to follow.
  void shownChanged();
  QSet<qint64> deletedIds() const;
  // Forgets the deleted identifiers that a non-empty answer no longer holds.
  void pruneDeleted(const QSet<qint64>& deleted, const QList<NotificationsModel>& answer);
  int countUnread() const;
  NotificationsModel* find(const QString& id);

  std::shared_ptr<vesko::BoxImpl<vesko::Value>> box_;
  bool loaded_ = false;   // the shown list was read from the box
  int shownChanges_ = 0;  // changes of the shown list
  int writes_ = 0;        // writes asked for
};
