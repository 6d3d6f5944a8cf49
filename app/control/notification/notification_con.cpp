#include "control/notification/notification_con.h"

#include <QTimer>
#include <algorithm>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/db/json_value.h"
#include "services/time_limits.h"
#include "state/async.h"
#include "state/services.h"
#include "vesko/vesko.h"

namespace {

const char* const kItemsKey = "notifications";
const char* const kDeletedKey = "deletedNotifications";

vesko::Value storedForm(const NotificationsModel& item) {
  auto text = [](const QString& s) { return vesko::Value(s.toStdString()); };
  return vesko::Map{{"notification_id", vesko::Value(item.notificationId)},
                    {"notification_timestamp", text(item.notificationTimestamp)},
                    {"notification_title", text(item.notificationTitle)},
                    {"notification_body", text(item.notificationBody)},
                    {"notification_topic", text(item.notificationTopic)},
                    {"notification_content", text(item.notificationContent)},
                    {"notification_type", text(item.notificationType)},
                    {"notification_page", text(item.notificationPage)},
                    {"isRead", vesko::Value(item.isRead)}};
}

NotificationsModel fromStored(const vesko::Value& value) {
  QJsonObject json;
  for (const auto& [key, member] : value.as<vesko::Map>()) {
    json.insert(QString::fromStdString(key.as<std::string>()), jsonFromStored(member));
  }
  return NotificationsModel::fromJson(json);
}

FormFields fetchFields(const QStringList& topics, const QString& time) {
  return {{QStringLiteral("topic"), topics.join(QLatin1Char(','))}, {QStringLiteral("time"), time}};
}

}  // namespace

NotificationController::NotificationController() {
  auto& engine = vesko::Vesko();
  box_ = engine.isBoxOpen(kItemsKey) ? engine.box<vesko::Value>(kItemsKey)
                                     : engine.openBox<vesko::Value>(kItemsKey);
}

void NotificationController::onInit() {
  loadStored();
  QTimer::singleShot(TimeLimits::current().inboxFetchDelayMs, this,
                     [this] { detach(fetchNotifications()); });
}

void NotificationController::loadStored() {
  notifications = readStored();
}

QList<NotificationsModel> NotificationController::readStored() const {
  QList<NotificationsModel> items;
  const vesko::Value stored = box_->get(kItemsKey);
  if (stored.isNull()) {
    return items;
  }
  for (const vesko::Value& value : stored.as<vesko::List>()) {
    items.append(fromStored(value));
  }
  return items;
}

void NotificationController::writeStored() {
  vesko::List list;
  list.reserve(notifications.size());
  for (const NotificationsModel& item : notifications) {
    list.push_back(storedForm(item));
  }
  box_->put(kItemsKey, std::move(list));
}

QSet<qint64> NotificationController::deletedIds() const {
  QSet<qint64> ids;
  const vesko::Value stored = box_->get(kDeletedKey);
  if (const auto* list = stored.getIf<vesko::IntList>()) {
    for (std::int64_t id : *list) {
      ids.insert(id);
    }
  }
  return ids;
}

void NotificationController::pruneDeleted(const QSet<qint64>& deleted,
                                          const QList<NotificationsModel>& answer) {
  // An empty answer may be a failed fetch: it tells nothing about what the
  // backend still has.
  if (answer.isEmpty() || deleted.isEmpty()) {
    return;
  }
  QSet<qint64> returned;
  for (const NotificationsModel& item : answer) {
    returned.insert(item.notificationId);
  }
  vesko::IntList kept;
  for (qint64 id : deleted) {
    if (returned.contains(id)) {
      kept.push_back(id);
    }
  }
  if (kept.size() != static_cast<std::size_t>(deleted.size())) {
    std::sort(kept.begin(), kept.end());
    box_->put(kDeletedKey, std::move(kept));
  }
}

int NotificationController::countUnread() const {
  int unread = 0;
  for (const NotificationsModel& item : notifications) {
    unread += item.isRead ? 0 : 1;
  }
  return unread;
}

NotificationsModel* NotificationController::find(const QString& id) {
  for (NotificationsModel& item : notifications) {
    if (QString::number(item.notificationId) == id) {
      return &item;
    }
  }
  return nullptr;
}

QCoro::Task<> NotificationController::fetchNotifications() {
  auto self = std::static_pointer_cast<NotificationController>(shared_from_this());
  if (!isLive()) {
    co_return;
  }
  isLoading = true;
  update();
  try {
    Preferences& prefs = myService().prefs();
    const auto time = prefs.getString(QStringLiteral("timeEnter"));
    const auto topics = prefs.getStringList(QStringLiteral("topicList"));
    QList<NotificationsModel> answer;
    // Without them (not signed in yet) there is nothing to ask for.
    if (time && topics) {
      answer = co_await CrudUpdate().fetchNotification<NotificationsModel>(
          fetchFields(*topics, *time), &NotificationsModel::fromJson);
    }
    if (!isLive()) {
      // Its screen has gone: the box is for the controller that follows.
      isLoading = false;
      co_return;
    }
    const QSet<qint64> deleted = deletedIds();
    pruneDeleted(deleted, answer);
    answer.removeIf(
        [&](const NotificationsModel& item) { return deleted.contains(item.notificationId); });
    // The box is read only now: an overlapping fetch may have stored items meanwhile.
    const QList<NotificationsModel> stored = readStored();
    if (answer.isEmpty()) {
      notifications = stored;
    } else {
      QSet<qint64> known;
      for (const NotificationsModel& item : stored) {
        known.insert(item.notificationId);
      }
      QList<NotificationsModel> merged;
      for (const NotificationsModel& item : answer) {
        if (!known.contains(item.notificationId)) {
          merged.append(item);
          known.insert(item.notificationId);
        }
      }
      merged.append(stored);
      notifications = merged;
      writeStored();
      box_->put("lastNotificationTimestamp", answer.first().notificationTimestamp.toStdString());
    }
    unreadCount.set(countUnread());
  } catch (...) {
    isLoading = false;
    update();
    throw;
  }
  isLoading = false;
  update();
}

void NotificationController::markAsRead(const QString& id) {
  NotificationsModel* item = find(id);
  if (!item) {
    return;
  }
  item->isRead = true;
  writeStored();
  // The bell follows at once rather than at the next fetch.
  unreadCount.set(countUnread());
  update();
}

QCoro::Task<> NotificationController::deleteNotification(const QString& id) {
  const NotificationsModel* item = find(id);
  if (!item) {
    co_return;
  }
  const qint64 removedId = item->notificationId;
  // Remembered rather than moving timeEnter, which would lose every item sent
  // between the last fetch and this deletion.
  vesko::IntList deleted;
  // The value is held here: a pointer into a temporary would dangle.
  const vesko::Value stored = box_->get(kDeletedKey);
  if (const auto* list = stored.getIf<vesko::IntList>()) {
    deleted = *list;
  }
  deleted.push_back(removedId);
  box_->put(kDeletedKey, std::move(deleted));
  notifications.removeIf(
      [&](const NotificationsModel& candidate) { return candidate.notificationId == removedId; });
  writeStored();
  unreadCount.set(countUnread());
  update();
}

void NotificationController::emptyInbox() {
  if (auto box = vesko::Vesko().getBoxWithoutCheckInternal(kItemsKey)) {
    box->clear();
  }
  if (auto inbox = Services::instance().find<NotificationController>()) {
    inbox->notifications.clear();
    inbox->isLoading = false;
    inbox->unreadCount.set(0);
    inbox->update();
  }
}

QString NotificationController::formatTimeAgo(const QString& timestamp, const QDateTime& now) {
  const QDateTime then = QDateTime::fromString(timestamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // A time stamp ahead of the device's clock (another zone, a wrong clock)
  // is "now", never a negative age.
  const qint64 seconds = qMax<qint64>(0, then.secsTo(now));
  const qint64 days = seconds / 86400;
  if (seconds < 60) {
    return QString::number(seconds) + QStringLiteral(" seconds ago");
  }
  if (seconds < 3600) {
    return QString::number(seconds / 60) + QStringLiteral(" minutes ago");
  }
  if (seconds < 86400) {
    return QString::number(seconds / 3600) + QStringLiteral(" hours ago");
  }
  if (days < 7) {
    return QString::number(days) + QStringLiteral(" days ago");
  }
  if (days < 30) {
    return QString::number(days / 7) + QStringLiteral(" weeks ago");
  }
  if (days > 364) {
    return QString::number(days / 365) + QStringLiteral(" years ago");
  }
  return QString::number(days / 30) + QStringLiteral(" months ago");
}
