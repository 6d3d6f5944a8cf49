#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Base of the screen controllers.
//
// Held by std::shared_ptr (never parented to a QObject). Life cycle: onInit()
// right after its registration in Services, onReady() after the first frame of
// its screen, onClose() once when its route goes. A coroutine of a controller
// takes `auto self = shared_from_this();` first, so that the controller outlives
// its route until the coroutine ends; it changes plain fields and calls
// update(), never widgets. UI thread only.
class Controller : public QObject, public std::enable_shared_from_this<Controller> {
  Q_OBJECT

 public:
  Controller() = default;
  ~Controller() override = default;

  virtual void onInit() {}
  virtual void onReady() {}
  virtual void onClose() {}

  // Asks the screens that follow this controller to refresh.
  void update() { emit updated(); }

  // Runs onClose() the first time only.
  void close();
  bool isClosed() const { return closed_; }

  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 signals:
  void updated();

 private:
  bool closed_ = false;
};

// A reactive value: listeners run only when the value changes.
template <class T>
class Rx {
 public:
  using Listener = std::function<void(const T&)>;

  Rx() = default;
  explicit Rx(T value) : value_(std::move(value)) {}

  const T& value() const { return value_; }
  const T& operator()() const { return value_; }

  void set(T value) {
    if (value == value_) {
      return;
    }
    value_ = std::move(value);
    notify();
  }

  // The listener lives as long as `context`.
  void listen(QObject* context, Listener listener) {
    listeners_.push_back({QPointer<QObject>(context), std::move(listener)});
  }

 private:
  void notify() {
    auto listeners = listeners_;
    listeners_.clear();
    for (auto& [context, listener] : listeners) {
      if (context) {
        listeners_.push_back({context, listener});
      }
    }
    for (auto& [context, listener] : listeners) {
      if (context) {
        listener(value_);
      }
    }
  }

  T value_{};
  std::vector<std::pair<QPointer<QObject>, Listener>> listeners_;
};
