#include "control/cache/user_cache.h"

#include <exception>

#include "control/cache/cache_box.h"
#include "control/cache/shared_caches.h"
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

QList<QVariantMap> usersOf(const vesko::Value& list) {
  QList<QVariantMap> users;
  const auto* entries = list.getIf<vesko::List>();
  for (const vesko::Value& entry : entries ? *entries : vesko::List{}) {
    const auto* members = entry.getIf<vesko::Map>();
    if (!members) {
      continue;
    }
    QVariantMap user;
    for (const auto& [key, value] : *members) {
      const std::optional<QString> name = cachedText(key);
      const std::optional<QString> text = cachedText(value);
      if (name && text) {
        user.insert(*name, *text);
      }
    }
    users.append(std::move(user));
  }
  return users;
}

// The users whose name contains `filter` (letter case counts), in order.
QVariantList usersNamed(const QList<QVariantMap>& users, const QString& filter) {
  QVariantList found;
  for (const QVariantMap& user : users) {
    if (user.value(QStringLiteral("name")).toString().contains(filter, Qt::CaseSensitive)) {
      found.append(user);
    }
  }
  return found;
}

}  // namespace

QCoro::Task<QList<QVariantMap>> cachedUserList(std::function<bool()> mayStore) {
  if (!openUserBox()->containsKey("userList")) {
    try {
      co_await fetchUserAndStoreInVesko(std::move(mayStore));
    } catch (...) {
      if (isSessionEnded(std::current_exception())) {
        throw;
      }
      // The download has shown why; with no list there is nobody to offer.
    }
  }
  co_return usersOf(openUserBox()->get("userList"));
}

QCoro::Task<QVariantList> cachedUsersNamed(QString filter, std::function<bool()> mayStore) {
  const QList<QVariantMap> users = co_await cachedUserList(std::move(mayStore));
  co_return usersNamed(users, filter);
}

QCoro::Task<QVariantList> cachedUsersNamedWithAlone(QString filter,
                                                    std::function<bool()> mayStore) {
  const std::function<bool()> live = mayStore;
  co_await cachedUserList(std::move(mayStore));
  auto box = openUserBox();
  vesko::Value list = box->get("userList");
  const auto* entries = list.getIf<vesko::List>();
  if (!entries || entries->empty()) {
    const QList<QVariantMap> alone{{{QStringLiteral("name"), QString::fromStdString(kAlone)},
                                    {QStringLiteral("zone"), QString()}}};
    co_return usersNamed(alone, filter);
  }
  if (!hasAlone(*entries)) {
    vesko::List withAlone = *entries;
    withAlone.emplace_back(vesko::Map{{"name", kAlone}, {"zone", std::string()}});
    list = vesko::Value(std::move(withAlone));
    if (!live || live()) {
      box->put("userList", list);
    }
  }
  co_return usersNamed(usersOf(list), filter);
}
