/*
 * Stores services by type and ties each to the scope open at its registration. insert() starts a
 * controller, readyScope() tells it that its scope is ready, and removeKey() closes it, whether
 * called for one type, a scope or a reset.
 */
#include "services.h"

#include <algorithm>

#include "controller.h"

Services& Services::instance() {
  static Services services;
  return services;
}

void Services::insert(const std::type_index& key,
                      std::shared_ptr<void> object,
                      Controller* controller) {
  Entry entry;
  entry.object = std::move(object);
  entry.controller = controller;
  entry.scope = scopes_.empty() ? 0 : scopes_.back();
  entry.order = ++nextOrder_;
  const int scope = entry.scope;
  // Stored before onInit() runs, so a controller can already be found by type while it
  // initialises.
  entries_.emplace(key, std::move(entry));
  if (controller) {
    controller->bindToRoute(scope);
    controller->onInit();
  }
}

bool Services::removeKey(const std::type_index& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    return false;
  }
  // Keep the object alive until onClose() has returned.
  Entry entry = std::move(it->second);
  entries_.erase(it);
  if (entry.controller) {
    entry.controller->close();
  }
  return true;
}

void Services::enterScope(int scope) {
  scopes_.push_back(scope);
}

void Services::leaveScope() {
  if (!scopes_.empty()) {
    scopes_.pop_back();
  }
}

void Services::readyScope(int scope) {
  // Collected first, because onReady() may register services and a rehash would invalidate the
  // loop's iterators.
  std::vector<Controller*> pending;
  for (auto& [key, entry] : entries_) {
    if (entry.scope == scope && entry.controller && !entry.ready) {
      entry.ready = true;
      pending.push_back(entry.controller);
    }
  }
  for (Controller* controller : pending) {
    controller->onReady();
  }
}

void Services::removeScope(int scope) {
  if (scope == 0) {
    return;  // the process-wide services never go
  }
  std::vector<std::pair<unsigned long long, std::type_index>> keys;
  for (const auto& [key, entry] : entries_) {
    if (entry.scope == scope) {
      keys.emplace_back(entry.order, key);
    }
  }
  // Newest first, so a service closes before the older ones it may rely on: orders 3, 5, 4 go as
  // 5, 4, 3.
  std::sort(keys.begin(), keys.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [order, key] : keys) {
    removeKey(key);
  }
}

int Services::scopeOf(const std::type_index& key) const {
  auto it = entries_.find(key);
  // -1 means not registered, as 0 is the process-wide scope.
  return it == entries_.end() ? -1 : it->second.scope;
}

void Services::reset() {
  while (!entries_.empty()) {
    removeKey(entries_.begin()->first);
  }
  scopes_.clear();
}
