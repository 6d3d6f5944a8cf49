#pragma once

class AppShell;
class QWidget;

// The root view: turns the application into a routed application inside the
// engine's view, starting on "/SplashScreen".
class MyApp {
 public:
  // Builds the routed application into `rootView`, which owns it.
  static AppShell* run(QWidget* rootView);
};
