#include "controller.h"

#include "navigator.h"
#include "session.h"

Controller::Controller() : session_(Session::current()) {}

void Controller::close() {
  if (closed_) {
    return;
  }
  closed_ = true;
  onClose();
}

bool Controller::isLive() const {
  if (closed_ || !Session::isCurrent(session_)) {
    return false;
  }
  return routeId_ == 0 || Navigator::holding(routeId_) != nullptr;
}

bool Controller::isOnTop() const {
  if (!isLive()) {
    return false;
  }
  if (routeId_ == 0) {
    return true;
  }
  Navigator* navigator = Navigator::holding(routeId_);
  return navigator && navigator->isTop(routeId_);
}

void Controller::closeOwnRoute(const QVariant& result) {
  if (!isLive() || routeId_ == 0) {
    return;
  }
  if (Navigator* navigator = Navigator::holding(routeId_)) {
    navigator->closeRoute(routeId_, result);
  }
}

void Controller::replaceOwnRoute(const QString& name, const QVariant& arguments) {
  if (!isLive()) {
    return;
  }
  if (routeId_ == 0) {
    replaceAllRoutes(name, arguments);
    return;
  }
  if (Navigator* navigator = Navigator::holding(routeId_)) {
    navigator->replaceRoute(routeId_, name, arguments);
  }
}

void Controller::replaceAllRoutes(const QString& name, const QVariant& arguments) {
  if (!isLive()) {
    return;
  }
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(name, arguments);
  }
}

QCoro::Task<QVariant> Controller::openRoute(QString name, QVariant arguments) {
  Navigator* navigator = isLive() ? Navigator::root() : nullptr;
  if (!navigator) {
    co_return QVariant();
  }
  co_return co_await navigator->open(std::move(name), std::move(arguments));
}
