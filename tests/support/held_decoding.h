#pragma once

// Holds the thread that reads answers off the UI thread: while a HeldDecoding lives (or until
// release()), every answer that arrives waits, undecoded, behind it. For tests of what happens
// between an answer's arrival and its rows reaching the screen.
#include <QSemaphore>
#include <memory>

#include "state/off_ui_thread.h"

class HeldDecoding {
 public:
  HeldDecoding() : held_(std::make_shared<QSemaphore>()) {
    offUiThreadPool().start([held = held_] { held->acquire(); });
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
