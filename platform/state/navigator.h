#pragma once

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "route.h"

// Completes the wait of whoever opened a route.
class RouteResult : public QObject {
  Q_OBJECT

 public:
  void finish(const QVariant& value);
  bool isDone() const { return done_; }
  QVariant value() const { return value_; }

 signals:
  void finished(const QVariant& value);

 private:
  bool done_ = false;
  QVariant value_;
};

struct DialogOptions {
  bool barrierDismissible = true;
  QColor barrierColor = QColor(0, 0, 0, 138);  // black at 54 %
  int durationMs = kDefaultTransitionMs;
};

// A stack of routes shown as pages filling this widget.
//
// Screens, routes without a name (show) and dialogs all live on the one stack.
// The root navigator (id 0) serves the route table; tabbed screens create
// nested navigators with their own ids and routes. Every removed route ends
// its opener's wait (with nothing unless closed with a value) and removes the
// services its screen registered. Widgets are owned through Qt parenting;
// UI thread only.
class Navigator : public QWidget {
  Q_OBJECT

 public:
  explicit Navigator(std::vector<RouteDef> routes, int id = 0, QWidget* parent = nullptr);
  ~Navigator() override;

  static Navigator* root();
  // The shared back handler of the screens whose back leads home: replaces every route of the
  // root navigator with "/home"; the back is always handled.
  static bool backToHome();
  static Navigator* withId(int id);

  int id() const { return id_; }

  // The route whose name is the longest leading path of `name`, or null.
  const RouteDef* resolve(const QString& name) const;

  // Pushes the named route unless it is already on top (by the name as
  // written); yields the value it is closed with, nothing otherwise.
  QCoro::Task<QVariant> open(QString name, QVariant arguments = {});
  // Shows the first route, without a transition.
  void startWith(const QString& name, const QVariant& arguments = {});
  // Removes every route, dialogs included, and shows the named one alone.
  void replaceAll(const QString& name, const QVariant& arguments = {});
  // Replaces the top route unless it already has that name.
  void replaceTop(const QString& name, const QVariant& arguments = {});
  // Closes a shown or queued snackbar first; otherwise closes the top route
  // with `result` while more than one route is on the stack.
  void back(const QVariant& result = {});
  // Pushes a screen that has no route name.
  QCoro::Task<QVariant> show(std::function<QWidget*()> build);
  // Pushes a dialog route. `build` receives the dialog's close step, which
  // closes this dialog only the first time it is called.
  QCoro::Task<QVariant> showDialog(
      std::function<QWidget*(std::function<void(const QVariant&)> close)> build,
      DialogOptions options = {});
  // Closes the route with that id, wherever it is; false when it is gone.
  bool closeRoute(int routeId, const QVariant& result = {});
  // Puts the named route in the place of the route with that id, wherever it
  // is: routes above it stay; false when that route is gone.
  bool replaceRoute(int routeId, const QString& name, const QVariant& arguments = {});
  // The dialog routes right above the route with that id (up to the next
  // screen), bottom first: the dialogs shown over that screen.
  std::vector<int> dialogsOver(int routeId) const;
  // Whether the route with that id is on this navigator's stack, and on top.
  bool holds(int routeId) const;
  bool isTop(int routeId) const { return routeId != 0 && topRouteId() == routeId; }
  // The navigator whose stack holds the route with that id, or null.
  static Navigator* holding(int routeId);
  // The platform back action: snackbar first, then the top route's own
  // handler (goes-home screens replace all routes with "/home"), then back.
  void platformBack();

  // Removes every route of this navigator at once (when its host goes).
  void dispose();

  // Inspection.
  int depth() const { return static_cast<int>(stack_.size()); }
  QStringList routeNames() const;  // bottom first; "" for nameless routes and dialogs
  QString currentRoute() const;
  QWidget* topPage() const;
  // Whether `page` has left this navigator's stack and only stays on screen
  // until the new top has moved in over it.
  bool isLeaving(const QWidget* page) const;
  bool isDialogOnTop() const;
  int topRouteId() const;
  Transition topTransition() const;
  int topDurationMs() const;
  const RouteSettings* topSettings() const;

  // The arguments and parameters of the route whose screen is being built,
  // else of the root navigator's top route.
  static QVariant arguments();
  static QMap<QString, QString> parameters();

 signals:
  void routesChanged();
  void dialogShown(QWidget* content, int routeId);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    int id = 0;
    QString name;
    RouteSettings settings;
    bool dialog = false;
    QPointer<QWidget> page;
    std::shared_ptr<RouteResult> result;
    Transition transition = Transition::Default;
    int durationMs = kDefaultTransitionMs;
  };

  std::unique_ptr<Entry> build(const QString& name, const QVariant& arguments);
  std::shared_ptr<RouteResult> present(std::unique_ptr<Entry> entry, bool animate = true);
  // Takes the entry off the stack and removes its services; the page stays
  // until the caller lets it go.
  std::unique_ptr<Entry> detachAt(size_t index);
  void retire(std::vector<std::unique_ptr<Entry>> entries, const QVariant& topResult);
  void updateVisibility();
  static QCoro::Task<QVariant> waitFor(std::shared_ptr<RouteResult> result);
  static void finishAll(std::vector<std::unique_ptr<Entry>>& entries, const QVariant& topResult);

  const int id_;
  std::vector<RouteDef> routes_;
  std::vector<std::unique_ptr<Entry>> stack_;
};
