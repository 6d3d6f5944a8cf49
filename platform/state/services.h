#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class Controller;

// The process-wide service container, keyed by type.
//
// The first registration of a type wins: a later put() returns the instance
// already registered. A registration made while a route's screen is being
// built belongs to that route (its scope) and is removed (onClose(), then
// released) when the route goes; registrations outside any scope stay for the
// process. UI thread only.
class Services {
 public:
  static Services& instance();

  template <class T>
  std::shared_ptr<T> put(std::shared_ptr<T> object) {
    const std::type_index key(typeid(T));
    if (auto it = entries_.find(key); it != entries_.end()) {
      return std::static_pointer_cast<T>(it->second.object);
    }
    Controller* controller = nullptr;
    if constexpr (std::is_base_of_v<Controller, T>) {
      controller = object.get();
    }
    insert(key, object, controller);
    return object;
  }

  // The registered instance, or null.
  template <class T>
  std::shared_ptr<T> find() const {
    auto it = entries_.find(std::type_index(typeid(T)));
    return it == entries_.end() ? nullptr : std::static_pointer_cast<T>(it->second.object);
  }

  // The registered instance; throws when there is none.
  template <class T>
  std::shared_ptr<T> get() const {
    if (auto object = find<T>()) {
      return object;
    }
    throw std::runtime_error(std::string("No instance registered for ") + typeid(T).name());
  }

  template <class T>
  bool isRegistered() const {
    return entries_.count(std::type_index(typeid(T))) != 0;
  }

  // Removes the registration (calling onClose() of a controller).
  template <class T>
  bool remove() {
    return removeKey(std::type_index(typeid(T)));
  }

  // Registrations made between enterScope(id) and the matching leaveScope()
  // belong to scope `id` (the innermost one when scopes nest).
  void enterScope(int scope);
  void leaveScope();
  // The innermost scope now open, 0 outside every scope.
  int currentScope() const { return scopes_.empty() ? 0 : scopes_.back(); }
  // Calls onReady() once on every controller of the scope.
  void readyScope(int scope);
  // Removes every registration of the scope, newest first.
  void removeScope(int scope);
  int scopeOf(const std::type_index& key) const;

  // Removes everything (tests only).
  void reset();

 private:
  struct Entry {
    std::shared_ptr<void> object;
    Controller* controller = nullptr;
    int scope = 0;
    unsigned long long order = 0;
    bool ready = false;
  };

  void insert(const std::type_index& key, std::shared_ptr<void> object, Controller* controller);
  bool removeKey(const std::type_index& key);

  std::unordered_map<std::type_index, Entry> entries_;
  std::vector<int> scopes_;
  unsigned long long nextOrder_ = 0;
};

// Scope guard for building a route's screen.
class ServiceScope {
 public:
  explicit ServiceScope(int scope) { Services::instance().enterScope(scope); }
  ~ServiceScope() { Services::instance().leaveScope(); }
  ServiceScope(const ServiceScope&) = delete;
  ServiceScope& operator=(const ServiceScope&) = delete;
};
