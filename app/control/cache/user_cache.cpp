#include "control/cache/user_cache.h"

#include <exception>

#include "control/cache/cache_box.h"
#include "control/cache/shared_caches.h"
#include "control/cache/stored_off_ui_thread.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

std::shared_ptr<vesko::BoxImpl<vesko::Value>> openUserBox() {
  return openCacheBox<vesko::Value>("userBox");
}

// A cached member as text; nothing for a null or a member of no plain kind.
std::optional<QString> cachedText(const vesko::Value& value) {
  if (const auto* text = value.getIf<std::string>()) {
    return QString::fromStdString(*text);
  }
  if (const auto* number = value.getIf<std::int64_t>()) {
    return QString::number(*number);
  }
  return std::nullopt;
}

const std::string kAlone = "Alone";
const vesko::Key kUserList("userList");

bool hasAlone(const vesko::List& entries) {
  for (const vesko::Value& entry : entries) {
    const auto* members = entry.getIf<vesko::Map>();
    const vesko::Value* name = members ? members->find("name") : nullptr;
    if (name && *name == vesko::Value(kAlone)) {
      return true;
    }
  }
  return false;
}

QVariantMap userOf(const vesko::Value& entry) {
  QVariantMap user;
  const auto* members = entry.getIf<vesko::Map>();
  for (const auto& [key, value] : members ? *members : vesko::Map{}) {
    const std::optional<QString> name = cachedText(key);
    const std::optional<QString> text = cachedText(value);
    if (name && text) {
      user.insert(*name, *text);
    }
  }
  return user;
}

const vesko::List& entriesOf(const vesko::Value& list) {
  static const vesko::List none;
  const auto* entries = list.getIf<vesko::List>();
  return entries ? *entries : none;
}

// Off the UI thread, as the readers below.
QList<QVariantMap> usersOf(const vesko::Value& list) {
  QList<QVariantMap> users;
  for (const vesko::Value& entry : entriesOf(list)) {
    if (entry.getIf<vesko::Map>()) {
      users.append(userOf(entry));
    }
  }
  return users;
}

// The users whose name contains `filter` (letter case counts), in order; a text name is read
// where it lies, and only the users found are made maps.
QVariantList usersNamed(const vesko::Value& list, const QString& filter) {
  QVariantList found;
  for (const vesko::Value& entry : entriesOf(list)) {
    const auto* members = entry.getIf<vesko::Map>();
    if (!members) {
      continue;
    }
    const vesko::Value* name = members->find(vesko::Value(std::string("name")));
    const std::optional<QString> text = name ? cachedText(*name) : std::nullopt;
    if (text.value_or(QString()).contains(filter, Qt::CaseSensitive)) {
      found.append(userOf(entry));
    }
  }
  return found;
}

// Downloads the users when the box holds no list yet; when that fails too there are none.
QCoro::Task<> ensureUserList(std::function<bool()> mayStore) {
  if (openUserBox()->containsKey("userList")) {
    co_return;
  }
  try {
    co_await fetchUserAndStoreInVesko(std::move(mayStore));
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // The download has shown why; with no list there is nobody to offer.
  }
}

// The representative choices, and the list to store back when it lacked "Alone".
struct WithAlone {
  QVariantList found;
  std::optional<vesko::EncodedFrames> storeBack;
};

WithAlone withAlone(vesko::Value& list, const QString& filter) {
  const auto* entries = list.getIf<vesko::List>();
  if (!entries || entries->empty()) {
    const vesko::Value alone(vesko::List{vesko::Map{{"name", kAlone}, {"zone", std::string()}}});
    return {usersNamed(alone, filter), std::nullopt};
  }
  if (hasAlone(*entries)) {
    return {usersNamed(list, filter), std::nullopt};
  }
  vesko::List users = std::move(*list.getIf<vesko::List>());
  users.emplace_back(vesko::Map{{"name", kAlone}, {"zone", std::string()}});
  vesko::Value stored(std::move(users));
  WithAlone read{usersNamed(stored, filter), std::nullopt};
  read.storeBack = framesOf(kUserList, std::move(stored));
  return read;
}

}  // namespace

QCoro::Task<QList<QVariantMap>> cachedUserList(std::function<bool()> mayStore) {
  co_await ensureUserList(std::move(mayStore));
  // Made apart from its wait: g++ 12 destroys the temporaries of a co_await expression twice.
  QCoro::Task<QList<QVariantMap>> reading =
      readStored(openUserBox(), kUserList, [](const vesko::Value& list) { return usersOf(list); });
  co_return co_await std::move(reading);
}

QCoro::Task<QVariantList> cachedUsersNamed(QString filter, std::function<bool()> mayStore) {
  co_await ensureUserList(std::move(mayStore));
  QCoro::Task<QVariantList> reading =
      readStored(openUserBox(), kUserList,
                 [filter](const vesko::Value& list) { return usersNamed(list, filter); });
  co_return co_await std::move(reading);
}

QCoro::Task<QVariantList> cachedUsersNamedWithAlone(QString filter,
                                                    std::function<bool()> mayStore) {
  const std::function<bool()> live = mayStore;
  co_await ensureUserList(std::move(mayStore));
  for (;;) {
    const StoredVersion version = storedVersion(*openUserBox(), kUserList);
    QCoro::Task<WithAlone> reading = readStored(
        openUserBox(), kUserList, [filter](vesko::Value& list) { return withAlone(list, filter); });
    WithAlone read = co_await std::move(reading);
    if (read.storeBack) {
      auto box = openUserBox();
      if (storedVersion(*box, kUserList) != version) {
        continue;  // the list was written meanwhile: read again from what it is now
      }
      if (!live || live()) {
        putStored(*box, std::move(*read.storeBack));
      }
    }
    co_return std::move(read.found);
  }
}
