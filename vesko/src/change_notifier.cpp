/*
 * Passes key changes to listeners through the given dispatcher; the callback holds the shared
 * state, not the notifier, so it may run after the notifier is gone.
 */
#include "vesko/change_notifier.h"

#include <algorithm>

namespace vesko {

ChangeNotifier::ChangeNotifier(EventDispatcher dispatcher)
    : state_(std::make_shared<State>()), dispatcher_(std::move(dispatcher)) {}

int ChangeNotifier::listen(Listener listener) {
  int id = state_->nextId++;
  state_->listeners.emplace_back(id, std::move(listener));
  return id;
}

void ChangeNotifier::cancel(int id) {
  auto& ls = state_->listeners;
  ls.erase(std::remove_if(ls.begin(), ls.end(), [id](const auto& l) { return l.first == id; }),
           ls.end());
}

void ChangeNotifier::notify(const Key& key, const Value& value, bool deleted) {
  // Nobody listens (the usual case): copy nothing.
  if (state_->closed || state_->listeners.empty() || !dispatcher_) {
    return;
  }
  dispatcher_([state = state_, event = BoxEvent{key, value, deleted}]() {
    // Index-based: a listener may add or cancel listeners.
    for (std::size_t i = 0; i < state->listeners.size(); ++i) {
      // Copied because a listener that adds another may reallocate the vector while it is still
      // running.
      Listener listener = state->listeners[i].second;
      listener(event);
    }
  });
}

void ChangeNotifier::close() {
  // Stops new events only: callbacks already dispatched do not test this flag.
  state_->closed = true;
}

}  // namespace vesko
