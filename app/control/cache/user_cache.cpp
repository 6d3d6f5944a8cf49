#include "control/cache/user_cache.h"

#include <exception>

#include "control/cache/shared_caches.h"
#include "state/session.h"
#include "vesko/vesko.h"

namespace {

std::shared_ptr<vesko::BoxImpl<vesko::Value>> openUserBox() {
  auto& engine = vesko::Vesko();
  return engine.isBoxOpen("userBox") ? engine.box<vesko::Value>("userBox")
                                     : engine.openBox<vesko::Value>("userBox");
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
  QVariantList found;
  for (const QVariantMap& user : users) {
    if (user.value(QStringLiteral("name")).toString().contains(filter, Qt::CaseSensitive)) {
      found.append(user);
    }
  }
  co_return found;
}
