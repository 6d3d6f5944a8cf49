#pragma once

// Box change events. A box announces every change of its records on its ChangeNotifier; events
// reach the listeners through the engine's dispatcher (for example the application's event
// loop), always after the operation that caused them has returned and in the order of the
// changes. Without a dispatcher no event is delivered. One thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vesko/key.h"
#include "vesko/value.h"

namespace vesko {

// Runs a task later, on the thread that uses the store.
using EventDispatcher = std::function<void(std::function<void()>)>;

struct BoxEvent {
  Key key;
  Value value;  // null for a removal
  bool deleted = false;

  // Equal key and value.
  friend bool operator==(const BoxEvent& a, const BoxEvent& b) {
    return a.key == b.key && a.value == b.value;
  }
  std::size_t hash() const { return 0x426f7845u ^ (key.hash() * 31) ^ value.hash(); }
};

class ChangeNotifier {
 public:
  using Listener = std::function<void(const BoxEvent&)>;

  explicit ChangeNotifier(EventDispatcher dispatcher);

  // Listens to events announced from now on; returns an id for cancel().
  int listen(Listener listener);
  void cancel(int id);

  void notify(const Key& key, const Value& value, bool deleted);
  // No events are announced after closing; events already dispatched are still delivered.
  void close();
  bool isClosed() const { return state_->closed; }

 private:
  struct State {
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 0;
    bool closed = false;
  };
  // Shared with dispatched tasks, which may run after the box is gone.
  std::shared_ptr<State> state_;
  EventDispatcher dispatcher_;
};

}  // namespace vesko
