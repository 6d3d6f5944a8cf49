#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "live_token.h"

// Base of the screen controllers.
//
// Held by std::shared_ptr (never parented to a QObject). Life cycle: onInit()
// right after its registration in Services, onReady() after the first frame of
// its screen, onClose() once when its route goes. A coroutine of a controller
// takes `auto self = shared_from_this();` first, so that the controller outlives
// its route until the coroutine ends; it changes plain fields and calls
// update(), never widgets. UI thread only.
//
// A controller belongs to the route whose screen registered it and to the
// session then current. After an await it may change its own fields; it writes
// preferences, boxes or caches, subscribes, shows dialogs or navigates only
// while isLive(). The navigation below checks that itself and acts on the
// controller's own route, never on whatever is on top; waits on the backend
// of an ended session resume by throwing SessionEnded.
class Controller : public QObject, public std::enable_shared_from_this<Controller> {
  Q_OBJECT

 public:
  Controller();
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

  // The route whose screen registered this controller, 0 when none did (it
  // then lives for the process). Set at its registration.
  int routeId() const { return routeId_; }
  // The session this controller began in.
  quint64 sessionId() const { return session_; }
  // Its session is current and it is not closed (so its route is open).
  bool isLive() const;
  // Live and its route is the top of its navigator (always, without a route).
  bool isOnTop() const;
  // For work off the UI thread done for this controller: cleared when it closes or its session
  // ends.
  const LiveToken& liveToken() const { return live_; }

  // Navigation bound to the controller's own route; none does anything unless
  // isLive(). Closes its route, wherever it is, with `result`; the dialogs
  // shown over it (a date picker, say) close with it, screens above it stay.
  void closeOwnRoute(const QVariant& result = {});
  // Puts `name` in the place of its route; the dialogs shown over it close,
  // screens above it stay. Without a route, replaces every route.
  void replaceOwnRoute(const QString& name, const QVariant& arguments = {});
  // Replaces every route of the root navigator with `name`.
  void replaceAllRoutes(const QString& name, const QVariant& arguments = {});
  // Pushes `name` onto the root navigator; yields what it is closed with,
  // nothing when not live.
  QCoro::Task<QVariant> openRoute(QString name, QVariant arguments = {});
  // Closes a route this controller showed (one of its dialogs), wherever it is.
  void closeShownRoute(int routeId, const QVariant& result = {});

  // Called by Services at registration.
  void bindToRoute(int routeId) { routeId_ = routeId; }

 signals:
  void updated();

 private:
  bool closed_ = false;
  int routeId_ = 0;
  quint64 session_;
  LiveToken live_;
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

  // Moves the value out and leaves an empty one, telling no listener: for an owner being
  // destroyed, whose listeners' screens may be half destroyed themselves.
  T take() { return std::exchange(value_, T{}); }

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
