/*
 * Keeps a stack of pages as child widgets of one widget and lets callers await the value each
 * route ends with. A name is resolved to a route, its page is built inside a service scope named
 * by the route's id, and present() puts it on top. Leaving goes through detachAt(), which takes
 * the entry off the stack and drops its scope at once, while the page itself is deleted later.
 * Results are finished last, so a woken waiter meets the stack as it is after the change.
 * Navigators find one another through a registry by id.
 */
#include "navigator.h"

#include <qcoro/qcorosignal.h>

#include <QTimer>
#include <algorithm>
#include <map>

#include "dialog_barrier.h"
#include "overlay.h"
#include "screen.h"
#include "services.h"
#include "transitions.h"

// The first value wins and later calls do nothing. The state is set before the signal, so a slot
// that asks isDone() or finishes again finds the result settled.
void RouteResult::finish(const QVariant& value) {
  if (done_) {
    return;
  }
  done_ = true;
  value_ = value;
  emit finished(value);
}

namespace {

// Holds plain pointers and owns nothing: the constructor enters a navigator and the destructor
// takes it out.
std::map<int, Navigator*>& registry() {
  static std::map<int, Navigator*> navigators;
  return navigators;
}

// Route ids are unique across navigators: they name the service scopes.
int nextRouteId() {
  static int id = 0;
  // Counts from 1, which leaves 0 free for topRouteId() to mean an empty stack.
  return ++id;
}

// The settings of the routes whose screens are being built, innermost last.
std::vector<const RouteSettings*>& building() {
  static std::vector<const RouteSettings*> stack;
  return stack;
}

// Makes a route's settings the current ones for arguments() and parameters() while its page is
// built, and takes them back even when the builder throws. It stores only the pointer, so the
// settings must outlive it; a copy would pop twice.
class BuildingGuard {
 public:
  explicit BuildingGuard(const RouteSettings* settings) { building().push_back(settings); }
  ~BuildingGuard() { building().pop_back(); }
  BuildingGuard(const BuildingGuard&) = delete;
  BuildingGuard& operator=(const BuildingGuard&) = delete;
};

}  // namespace

Navigator::Navigator(std::vector<RouteDef> routes, int id, QWidget* parent)
    : QWidget(parent), id_(id), routes_(std::move(routes)) {
  registry()[id_] = this;
}

Navigator::~Navigator() {
  // A newer navigator may have registered under the same id while this one was waiting to be
  // deleted; its entry must stay.
  if (auto it = registry().find(id_); it != registry().end() && it->second == this) {
    registry().erase(it);
  }
  dispose();
}

bool Navigator::backToHome() {
  if (Navigator* navigator = root()) {
    navigator->replaceAll(QStringLiteral("/home"));
  }
  return true;
}

Navigator* Navigator::root() {
  return withId(0);
}

Navigator* Navigator::withId(int id) {
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : it->second;
}

// Goes through the prefixes from the last to the first, so their order decides and the order of
// the routes counts only between equal names. The pointer returned points into routes_.
const RouteDef* Navigator::resolve(const QString& name) const {
  const QStringList prefixes = routePrefixes(splitRouteName(name).path);
  for (auto prefix = prefixes.crbegin(); prefix != prefixes.crend(); ++prefix) {
    for (const RouteDef& route : routes_) {
      if (route.name == *prefix) {
        return &route;
      }
    }
  }
  return nullptr;
}

// Returns an entry that is not on the stack yet, or null when no route matches. The page may be
// null even then, so users of an entry check it.
std::unique_ptr<Navigator::Entry> Navigator::build(const QString& name, const QVariant& arguments) {
  const RouteName parts = splitRouteName(name);
  const RouteDef* route = resolve(parts.path);
  if (!route) {
    qWarning("No route named %s", qPrintable(name));
    return nullptr;
  }
  auto entry = std::make_unique<Entry>();
  entry->id = nextRouteId();
  entry->name = name;
  entry->settings = {name, arguments, parts.parameters};
  entry->transition = route->transition;
  entry->durationMs = route->durationMs;
  entry->result = std::make_shared<RouteResult>();
  QWidget* page = nullptr;
  try {
    BuildingGuard guard(&entry->settings);
    ServiceScope scope(entry->id);
    page = route->build();
  } catch (...) {
    // This entry will never reach detachAt(), so what the builder had already put in its scope has
    // to be dropped here.
    Services::instance().removeScope(entry->id);
    throw;
  }
  if (route->goesHome) {
    if (auto* screen = qobject_cast<Screen*>(page)) {
      screen->setBackHandler(&Navigator::backToHome);
    }
  }
  entry->page = page;
  return entry;
}

// Takes build()'s answer as it is: a null entry changes nothing and gives a null result. An entry
// without a page still goes on the stack and can be closed.
std::shared_ptr<RouteResult> Navigator::present(std::unique_ptr<Entry> entry, bool animate) {
  if (!entry) {
    return nullptr;
  }
  QWidget* page = entry->page;
  auto result = entry->result;
  const int routeId = entry->id;
  const Transition transition = entry->transition;
  const int durationMs = entry->durationMs;
  stack_.push_back(std::move(entry));
  if (page) {
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    page->raise();
    QPointer<Navigator> self(this);
    if (animate) {
      // The pages below are hidden only by this callback, so they stay visible under the incoming
      // one. The navigator may be gone by then, hence the guarded pointer.
      animatePageIn(page, transition, durationMs, [self] {
        if (self) {
          self->updateVisibility();
        }
      });
    } else {
      updateVisibility();
    }
  }
  // The screen's first frame is drawn before the next turn of the event loop.
  QTimer::singleShot(0, this, [routeId] { Services::instance().readyScope(routeId); });
  emit routesChanged();
  return result;
}

// The index must be below the size of the stack. The caller gets the entry with its page and
// result still open, and has to delete the one and finish the other.
std::unique_ptr<Navigator::Entry> Navigator::detachAt(size_t index) {
  auto entry = std::move(stack_[index]);
  stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
  if (entry->page) {
    // Nested navigators go with their host at once, not when its page is
    // deleted later, so that a new route never meets their old controllers.
    for (Navigator* nested : entry->page->findChildren<Navigator*>()) {
      nested->dispose();
    }
  }
  Services::instance().removeScope(entry->id);
  return entry;
}

// Only the first entry gets the value, the others an empty one, so callers list the former top
// first.
void Navigator::finishAll(std::vector<std::unique_ptr<Entry>>& entries, const QVariant& topResult) {
  bool first = true;
  for (auto& entry : entries) {
    entry->result->finish(first ? topResult : QVariant());
    first = false;
  }
}

// Call it after present(): the wait is the duration of the route now on top. With a new top of 300
// ms the old pages go after 300 ms, with an empty stack at the next turn of the event loop.
void Navigator::retire(std::vector<std::unique_ptr<Entry>> entries, const QVariant& topResult) {
  // Pages that were on screen stay under the new top until it has moved in.
  std::vector<QPointer<QWidget>> pages;
  int delay = 0;
  if (!stack_.empty()) {
    delay = stack_.back()->durationMs;
  }
  for (auto& entry : entries) {
    if (entry->page) {
      if (entry->dialog) {
        entry->page->hide();
      }
      // A click on a page that is on its way out would act for a gone route.
      entry->page->setAttribute(Qt::WA_TransparentForMouseEvents);
      pages.push_back(entry->page);
    }
  }
  QTimer::singleShot(delay, this, [pages] {
    for (const auto& page : pages) {
      if (page) {
        page->deleteLater();
      }
    }
  });
  emit routesChanged();
  finishAll(entries, topResult);
}

QCoro::Task<QVariant> Navigator::waitFor(std::shared_ptr<RouteResult> result) {
  // The signal comes only once, so waiting for a result already finished would never end.
  if (result->isDone()) {
    co_return result->value();
  }
  const QVariant value = co_await qCoro(result.get(), &RouteResult::finished);
  co_return value;
}

// Returns an empty value at once when the top route has the very same name. The whole name is
// compared, so other parameters open the route again. The arguments are taken by value because the
// coroutine can outlive the caller's.
QCoro::Task<QVariant> Navigator::open(QString name, QVariant arguments) {
  if (!stack_.empty() && stack_.back()->name == name) {
    co_return QVariant();
  }
  auto entry = build(name, arguments);
  if (!entry) {
    co_return QVariant();
  }
  auto result = present(std::move(entry));
  co_return co_await waitFor(std::move(result));
}

void Navigator::startWith(const QString& name, const QVariant& arguments) {
  dispose();
  present(build(name, arguments), false);
}

void Navigator::replaceAll(const QString& name, const QVariant& arguments) {
  // Checked before anything is taken down, or a wrong name would leave the stack empty.
  if (!resolve(name)) {
    qWarning("No route named %s", qPrintable(name));
    return;
  }
  // The old routes and their controllers go before the new screen is built.
  std::vector<std::unique_ptr<Entry>> old;
  while (!stack_.empty()) {
    old.push_back(detachAt(stack_.size() - 1));
  }
  present(build(name, arguments));
  retire(std::move(old), QVariant());
}

void Navigator::replaceTop(const QString& name, const QVariant& arguments) {
  if (!stack_.empty() && stack_.back()->name == name) {
    return;
  }
  if (!resolve(name)) {
    qWarning("No route named %s", qPrintable(name));
    return;
  }
  std::vector<std::unique_ptr<Entry>> old;
  if (!stack_.empty()) {
    old.push_back(detachAt(stack_.size() - 1));
  }
  present(build(name, arguments));
  retire(std::move(old), QVariant());
}

// A snackbar uses up the call and the result is dropped with it. The last route is never closed
// from here.
void Navigator::back(const QVariant& result) {
  OverlayHost& overlay = OverlayHost::instance();
  if (overlay.hasSnackbar()) {
    overlay.closeCurrent();
    return;
  }
  if (stack_.size() > 1) {
    closeRoute(stack_.back()->id, result);
  }
}

void Navigator::platformBack() {
  OverlayHost& overlay = OverlayHost::instance();
  if (overlay.hasSnackbar()) {
    overlay.closeCurrent();
    return;
  }
  if (stack_.empty()) {
    return;
  }
  Entry& top = *stack_.back();
  // The screen is asked before the size of the stack is looked at, so the last route's screen gets
  // its say too. back() does not ask it.
  if (!top.dialog) {
    if (auto* screen = qobject_cast<Screen*>(top.page.data()); screen && screen->refusesBack()) {
      return;
    }
  }
  if (stack_.size() > 1) {
    closeRoute(top.id, QVariant());
  }
}

// Closes a route wherever it lies and leaves those above it alone. With ids 4, 7, 9 on the stack,
// closing 9 (index 2, 2 + 1 == 3) animates it out, while closing 7 just hides its page.
bool Navigator::closeRoute(int routeId, const QVariant& result) {
  size_t index = stack_.size();
  for (size_t i = 0; i < stack_.size(); ++i) {
    if (stack_[i]->id == routeId) {
      index = i;
      break;
    }
  }
  if (index == stack_.size()) {
    return false;  // closed already: a dialog closes at most once
  }
  const bool wasTop = index + 1 == stack_.size();
  auto entry = detachAt(index);
  // Shows what the closed route had covered, before its page is raised again to animate out over
  // it.
  updateVisibility();
  if (QPointer<QWidget> page = entry->page) {
    if (wasTop) {
      page->show();
      page->raise();
      animatePageOut(page, entry->transition, entry->durationMs, [page] {
        if (page) {
          page->deleteLater();
        }
      });
    } else {
      page->hide();
      page->deleteLater();
    }
  }
  emit routesChanged();
  entry->result->finish(result);
  return true;
}

bool Navigator::replaceRoute(int routeId, const QString& name, const QVariant& arguments) {
  if (!holds(routeId)) {
    return false;
  }
  if (!resolve(name)) {
    qWarning("No route named %s", qPrintable(name));
    return false;
  }
  size_t index = 0;
  // Ends within the stack because holds() has found the id above.
  while (stack_[index]->id != routeId) {
    ++index;
  }
  std::vector<std::unique_ptr<Entry>> old;
  old.push_back(detachAt(index));
  // True when the detached route was the top one: of three routes, index 2 leaves a size of 2. For
  // index 1 the size is 2 as well, and stack_[1] is now the route that lay just above.
  if (index == stack_.size()) {
    present(build(name, arguments));
    retire(std::move(old), QVariant());
    return true;
  }
  // Under other routes: no transition, the routes above keep their places.
  auto entry = build(name, arguments);
  if (entry) {
    const int newId = entry->id;
    if (QWidget* page = entry->page) {
      page->setParent(this);
      page->setGeometry(rect());
      if (QWidget* above = stack_[index]->page) {
        page->stackUnder(above);
      }
    }
    stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
    QTimer::singleShot(0, this, [newId] { Services::instance().readyScope(newId); });
  }
  // The new page has not been shown yet: it appears here if only dialogs lie over it, and stays
  // hidden under a screen.
  updateVisibility();
  if (old.front()->page) {
    old.front()->page->hide();
    old.front()->page->deleteLater();
  }
  emit routesChanged();
  finishAll(old, QVariant());
  return true;
}

// Lists the unbroken run of dialogs directly above the route, lowest first. For screen 1, dialogs
// 2 and 3, screen 4, dialog 5, route 1 gives 2 and 3, and route 4 gives 5. An unknown id gives an
// empty list.
std::vector<int> Navigator::dialogsOver(int routeId) const {
  std::vector<int> dialogs;
  bool above = false;
  for (const auto& entry : stack_) {
    if (above) {
      if (!entry->dialog) {
        break;
      }
      dialogs.push_back(entry->id);
    } else if (entry->id == routeId) {
      above = true;
    }
  }
  return dialogs;
}

bool Navigator::holds(int routeId) const {
  for (const auto& entry : stack_) {
    if (entry->id == routeId) {
      return true;
    }
  }
  return false;
}

Navigator* Navigator::holding(int routeId) {
  for (const auto& [id, navigator] : registry()) {
    if (navigator->holds(routeId)) {
      return navigator;
    }
  }
  return nullptr;
}

// Clears the stack without animation and without routesChanged. A second call finds the stack
// empty and returns, which matters because both detachAt() of the host and the destructor call it.
void Navigator::dispose() {
  std::vector<std::unique_ptr<Entry>> old;
  while (!stack_.empty()) {
    old.push_back(detachAt(stack_.size() - 1));
  }
  if (old.empty()) {
    return;
  }
  for (auto& entry : old) {
    if (entry->page) {
      entry->page->hide();
      entry->page->deleteLater();
    }
  }
  finishAll(old, QVariant());
}

QCoro::Task<QVariant> Navigator::show(std::function<QWidget*()> build) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextRouteId();
  entry->result = std::make_shared<RouteResult>();
  {
    // The settings are left at their defaults, but they must still be current, or the builder
    // would read those of another route.
    BuildingGuard guard(&entry->settings);
    ServiceScope scope(entry->id);
    entry->page = build();
  }
  auto result = present(std::move(entry));
  co_return co_await waitFor(std::move(result));
}

QCoro::Task<QVariant> Navigator::showDialog(
    std::function<QWidget*(std::function<void(const QVariant&)> close)> build,
    DialogOptions options) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextRouteId();
  entry->dialog = true;
  entry->transition = Transition::ScaleIn;
  entry->durationMs = options.durationMs;
  entry->result = std::make_shared<RouteResult>();
  const int routeId = entry->id;
  QPointer<Navigator> self(this);
  // Holds the route's id rather than its entry, so a late or second call finds no such route and
  // does nothing. It takes effect only once present() has put the entry on the stack.
  auto close = [self, routeId](const QVariant& value) {
    if (self) {
      self->closeRoute(routeId, value);
    }
  };
  auto* barrier = new DialogBarrier(options.barrierColor, options.barrierDismissible);
  QWidget* content = nullptr;
  {
    // No settings are made current here: arguments() in the builder answers for an enclosing build
    // or for the root's top route.
    ServiceScope scope(routeId);
    content = build(close);
  }
  barrier->setContent(content);
  barrier->setOnDismiss([close] { close(QVariant()); });
  entry->page = barrier;
  auto result = present(std::move(entry));
  emit dialogShown(content, routeId);
  co_return co_await waitFor(std::move(result));
}

// Walks from the top down. With screens A and B and a dialog over them, the dialog and B are shown
// and A is hidden. An entry without a page covers nothing.
void Navigator::updateVisibility() {
  bool covered = false;
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    Entry& entry = **it;
    if (!entry.page) {
      continue;
    }
    entry.page->setVisible(!covered);
    if (!entry.dialog) {
      covered = true;  // a screen hides everything below it; a dialog does not
    }
  }
}

void Navigator::resizeEvent(QResizeEvent*) {
  // Hidden pages are resized too, so that they fit when uncovered.
  for (auto& entry : stack_) {
    if (entry->page) {
      entry->page->setGeometry(rect());
    }
  }
}

QStringList Navigator::routeNames() const {
  QStringList names;
  for (const auto& entry : stack_) {
    names << entry->name;
  }
  return names;
}

QString Navigator::currentRoute() const {
  return stack_.empty() ? QString() : stack_.back()->name;
}

QWidget* Navigator::topPage() const {
  return stack_.empty() ? nullptr : stack_.back()->page.data();
}

// True between detachAt() and the deletion of the page, when it is still a child but no longer on
// the stack.
bool Navigator::isLeaving(const QWidget* page) const {
  return page && page->parentWidget() == this &&
         std::none_of(stack_.begin(), stack_.end(),
                      [page](const std::unique_ptr<Entry>& entry) { return entry->page == page; });
}

bool Navigator::isDialogOnTop() const {
  return !stack_.empty() && stack_.back()->dialog;
}

int Navigator::topRouteId() const {
  return stack_.empty() ? 0 : stack_.back()->id;
}

Transition Navigator::topTransition() const {
  return stack_.empty() ? Transition::Default : stack_.back()->transition;
}

int Navigator::topDurationMs() const {
  return stack_.empty() ? 0 : stack_.back()->durationMs;
}

const RouteSettings* Navigator::topSettings() const {
  return stack_.empty() ? nullptr : &stack_.back()->settings;
}

// Inside a builder these are the arguments of the innermost route being built. Afterwards they are
// those of the root navigator's top route, even for a page in a nested navigator, so a page should
// read its own while it is built.
QVariant Navigator::arguments() {
  if (!building().empty()) {
    return building().back()->arguments;
  }
  const Navigator* navigator = root();
  const RouteSettings* settings = navigator ? navigator->topSettings() : nullptr;
  return settings ? settings->arguments : QVariant();
}

// Follows the same choice as arguments(); the map is empty when there is no root or its stack is
// empty.
QMap<QString, QString> Navigator::parameters() {
  if (!building().empty()) {
    return building().back()->parameters;
  }
  const Navigator* navigator = root();
  const RouteSettings* settings = navigator ? navigator->topSettings() : nullptr;
  return settings ? settings->parameters : QMap<QString, QString>();
}
