#include "control/notification/notification_con.h"

#include <QTimer>
#include <algorithm>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/db/json_value.h"
#include "services/time_limits.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"
#include "state/session.h"
#include "vesko/encoded_frames.h"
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

// Grows with every write of the stored list, whoever's, and with every emptying of the box: a
// read of the box that a write overtook is read again.
int storedRevision = 0;

// Off the UI thread: a list of thousands of items held it for hundreds of milliseconds to read,
// convert and encode.
QList<NotificationsModel> modelsOf(const vesko::Value& stored) {
  QList<NotificationsModel> items;
  if (stored.isNull()) {
    return items;
  }
  const vesko::List& list = stored.as<vesko::List>();
  items.reserve(static_cast<qsizetype>(list.size()));
  for (const vesko::Value& value : list) {
    items.append(fromStored(value));
  }
  return items;
}

vesko::EncodedFrames encodedList(const QList<NotificationsModel>& items) {
  vesko::List list;
  list.reserve(static_cast<std::size_t>(items.size()));
  for (const NotificationsModel& item : items) {
    list.push_back(storedForm(item));
  }
  std::vector<std::pair<vesko::Key, vesko::Value>> entries;
  entries.emplace_back(vesko::Key(kItemsKey), vesko::Value(std::move(list)));
  return vesko::EncodedFrames::encode(std::move(entries));
}

struct Merged {
  QList<NotificationsModel> items;
  vesko::EncodedFrames stored;
};

// The answer's items that no stored item has the identifier of, in the answer's order, then the
// stored items: a stored item keeps its read flag.
Merged mergedWith(const QList<NotificationsModel>& answer,
                  const QList<NotificationsModel>& stored) {
  QSet<qint64> known;
  known.reserve(stored.size() + answer.size());
  for (const NotificationsModel& item : stored) {
    known.insert(item.notificationId);
  }
  Merged merged;
  merged.items.reserve(stored.size() + answer.size());
  for (const NotificationsModel& item : answer) {
    if (!known.contains(item.notificationId)) {
      merged.items.append(item);
      known.insert(item.notificationId);
    }
  }
  merged.items.append(stored);
  merged.stored = encodedList(merged.items);
  return merged;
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

NotificationController::~NotificationController() {
  releaseOffUiThread(std::move(notifications));
}

void NotificationController::onInit() {
  detach(start());
}

QCoro::Task<> NotificationController::start() {
  auto self = shared_from_this();
  co_await loadStored();
  QTimer::singleShot(TimeLimits::current().inboxFetchDelayMs, this,
                     [this] { detach(fetchNotifications()); });
}

QCoro::Task<> NotificationController::loadStored() {
  auto self = shared_from_this();
  for (;;) {
    const int revision = storedRevision;
    auto stored = std::make_shared<const vesko::Value>(box_->get(kItemsKey));
    // The tasks of offUiThread are made apart from their waits: g++ 12 destroys the
    // temporaries of a co_await expression twice.
    auto reading = offUiThread([stored = std::move(stored)] { return modelsOf(*stored); });
    QList<NotificationsModel> items = co_await std::move(reading);
    if (revision == storedRevision) {
      notifications = std::move(items);
      ++shownChanges_;
      loaded_ = true;
      co_return;
    }
  }
}

QCoro::Task<> NotificationController::writeStored() {
  auto self = shared_from_this();
  const int write = ++writes_;
  const quint64 session = Session::current();
  auto encoding = offUiThread([items = notifications] { return encodedList(items); });
  vesko::EncodedFrames batch = co_await std::move(encoding);
  // A later write holds this change too; a former user's list is written nowhere.
  if (write != writes_ || !Session::isCurrent(session) || !box_->isOpen()) {
    co_return;
  }
  box_->putEncoded(std::move(batch));
  ++storedRevision;
}

void NotificationController::shownChanged() {
  ++shownChanges_;
  detach(writeStored());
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
    if (!loaded_ && isLive()) {
      co_await loadStored();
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
    // Without an answer the shown list stays what the box holds.
    while (!answer.isEmpty()) {
      const int changes = shownChanges_;
      auto merging =
          offUiThread([answer, stored = notifications] { return mergedWith(answer, stored); });
      Merged merged = co_await std::move(merging);
      if (!isLive()) {
        isLoading = false;
        co_return;
      }
      if (changes != shownChanges_) {
        continue;  // the shown list changed meanwhile: merged again from it
      }
      notifications = std::move(merged.items);
      ++shownChanges_;
      ++writes_;  // writes asked for before this one hold an older list
      box_->putEncoded(std::move(merged.stored));
      ++storedRevision;
      box_->put("lastNotificationTimestamp", answer.first().notificationTimestamp.toStdString());
      break;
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
  shownChanged();
  // The bell follows at once rather than at the next fetch.
  unreadCount.set(countUnread());
  update();
}

QCoro::Task<> NotificationController::deleteNotification(const QString& id) {
  auto self = shared_from_this();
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
  ++shownChanges_;
  unreadCount.set(countUnread());
  update();
  co_await writeStored();
}

void NotificationController::emptyInbox() {
  if (auto box = vesko::Vesko().getBoxWithoutCheckInternal(kItemsKey)) {
    box->clear();
  }
  ++storedRevision;
  if (auto inbox = Services::instance().find<NotificationController>()) {
    inbox->notifications.clear();
    ++inbox->shownChanges_;
    ++inbox->writes_;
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
