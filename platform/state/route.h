#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

// How a page enters (and, reversed, leaves).
enum class Transition {
  Default,             // fades in while rising from a quarter of the height
  SlideFromRight,      // the iOS-style page transition
  Fade,                // opacity only
  SlideFromLeftFade,   // from the left, fading in
  SlideFromRightFade,  // from the right, fading in
  ScaleIn,             // dialogs: grows to full size over a fading barrier
};

constexpr int kDefaultTransitionMs = 300;

// One row of a route table. `build` makes the route's screen; the controllers it
// registers in Services belong to the route. `goesHome` installs the shared
// back handler: a plain back replaces all routes with "/home".
struct RouteDef {
  QString name;
  std::function<QWidget*()> build;
  Transition transition = Transition::Default;
  int durationMs = kDefaultTransitionMs;
  bool goesHome = false;
};

// What an opened route receives.
struct RouteSettings {
  QString name;                       // as written by the caller, query included
  QVariant arguments;                 // as a rule a QVariantMap
  QMap<QString, QString> parameters;  // from the text after "?"
};

// Splits "path?query" into its path and query parameters.
struct RouteName {
  QString path;
  QMap<QString, QString> parameters;
};
RouteName splitRouteName(const QString& name);

// The prefixes of a path, shortest first: "/", "/a", "/a/b", ...
QStringList routePrefixes(const QString& path);
