#pragma once

// Holds the thread that reads answers off the UI thread: while a HeldDecoding lives (or until
// release()), every answer that arrives waits, undecoded, behind it. For tests of what happens
// between an answer's arrival and its rows reaching the screen. Given another thread's `start`
// (the pictures' decoding thread, say), it holds that one instead.
#include <QSemaphore>
#include <functional>
#include <memory>

#include "state/off_ui_thread.h"

class HeldDecoding {
 public:
  using Start = std::function<void(std::function<void()>)>;

  explicit HeldDecoding(const Start& start =
                            [](std::function<void()> work) {
                              offUiThreadPool().start(std::move(work));
                            })
      : held_(std::make_shared<QSemaphore>()) {
    start([held = held_] { held->acquire(); });
  }
  ~HeldDecoding() { release(); }
  HeldDecoding(const HeldDecoding&) = delete;
  HeldDecoding& operator=(const HeldDecoding&) = delete;

  void release() {
    if (!released_) {
      released_ = true;
      held_->release();
    }
  }

 private:
  std::shared_ptr<QSemaphore> held_;
  bool released_ = false;
};
