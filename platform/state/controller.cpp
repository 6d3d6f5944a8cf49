/*
 * Ties a controller's navigation to its session and route. The session and live token are taken at
 * construction; the route id comes later, through bindToRoute(). Each navigation call first checks
 * isLive(), then looks the navigator up afresh by route id or as the root, so no pointer to one is
 * kept.
 */
#include "controller.h"

#include "navigator.h"
#include "session.h"

Controller::Controller()
    : session_(Session::current()), live_(LiveToken::within(Session::liveToken())) {}

void Controller::close() {
  if (closed_) {
    return;
  }
  // Set before onClose(), so that a nested close() returns at once and the hook already finds
  // isLive() false.
  closed_ = true;
  live_.clear();
  onClose();
}

bool Controller::isLive() const {
  if (closed_ || !Session::isCurrent(session_)) {
    return false;
  }
  // Without a route, only closing or a change of session ends its life.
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

namespace {

// Closes the dialogs that were shown over a route that has just gone, the top
// one first: without their screen they would answer a controller that is
// closed already.
void closeDialogs(Navigator& navigator, const std::vector<int>& dialogs) {
  // Walks the list backwards: with ids {4, 7}, 7 closes before 4.
  for (auto id = dialogs.rbegin(); id != dialogs.rend(); ++id) {
    navigator.closeRoute(*id);
  }
}

}  // namespace

void Controller::closeOwnRoute(const QVariant& result) {
  if (!isLive() || routeId_ == 0) {
    return;
  }
  // Closing the route releases this controller unless a task still holds it.
  auto keep = weak_from_this().lock();
  if (Navigator* navigator = Navigator::holding(routeId_)) {
    // Read while the route is still open; once it has closed, its id no longer leads to the
    // dialogs over it.
    const std::vector<int> dialogs = navigator->dialogsOver(routeId_);
    navigator->closeRoute(routeId_, result);
    closeDialogs(*navigator, dialogs);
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
  auto keep = weak_from_this().lock();
  if (Navigator* navigator = Navigator::holding(routeId_)) {
    const std::vector<int> dialogs = navigator->dialogsOver(routeId_);
    // Only a replacement reported as done takes the dialogs along; otherwise they stay.
    if (navigator->replaceRoute(routeId_, name, arguments)) {
      closeDialogs(*navigator, dialogs);
    }
  }
}

void Controller::closeShownRoute(int routeId, const QVariant& result) {
  if (!isLive()) {
    return;
  }
  // Looks up the id passed in, not its own route; when no navigator holds it any more, nothing
  // happens.
  if (Navigator* navigator = Navigator::holding(routeId)) {
    navigator->closeRoute(routeId, result);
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
  // Liveness is tested only before the push. The wait can outlast the session or the route, so the
  // caller checks isLive() again afterwards.
  Navigator* navigator = isLive() ? Navigator::root() : nullptr;
  if (!navigator) {
    co_return QVariant();
  }
  co_return co_await navigator->open(std::move(name), std::move(arguments));
}
