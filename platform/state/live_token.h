#pragma once

#include <atomic>
#include <memory>

// Whether what a piece of work is for (a screen, a session) is still there, for long work off
// the UI thread that looks at it as it goes and stops early once it is gone. The UI thread
// clears it; any thread reads it. Copies share one flag; a token made within another is live
// only while that one is too.
class LiveToken {
 public:
  LiveToken() : state_(std::make_shared<State>()) {}

  // A new token, live while it is not cleared and `outer` is live.
  static LiveToken within(const LiveToken& outer) {
    LiveToken token;
    token.state_->outer = outer.state_;
    return token;
  }

  bool isLive() const {
    for (const State* state = state_.get(); state; state = state->outer.get()) {
      if (!state->live.load(std::memory_order_relaxed)) {
        return false;
      }
    }
    return true;
  }
  void clear() const { state_->live.store(false, std::memory_order_relaxed); }

 private:
  struct State {
    std::atomic<bool> live{true};
    std::shared_ptr<const State> outer;
  };
  std::shared_ptr<State> state_;
};
