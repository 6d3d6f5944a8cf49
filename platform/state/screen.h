#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class Controller;

// Announces every time a screen is built again (a refresh of a Screen), so
// that pieces which read settings at each build can read them again.
// Process-wide; UI thread only.
class ScreenBuilds : public QObject {
  Q_OBJECT

 public:
  static ScreenBuilds& instance();

 signals:
  void built(QWidget* screen);
};

// Base of the screens: built once from their controller; refresh() re-reads the
// controller's state without re-creating input widgets, so focus and cursor
// survive. Screens also refresh when the theme changes.
class Screen : public QWidget {
  Q_OBJECT

 public:
  explicit Screen(QWidget* parent = nullptr);

  virtual void refresh() {}

  // Refreshes whenever the controller calls update(). The screen keeps the
  // controller alive as long as it exists.
  void follow(std::shared_ptr<Controller> controller);

  // The platform back action (app bar arrow, mouse back button) asks the handler
  // first; a handler that returns true has refused the back and acted itself.
  void setBackHandler(std::function<bool()> handler) { backHandler_ = std::move(handler); }
  bool hasBackHandler() const { return static_cast<bool>(backHandler_); }
  bool refusesBack();

 private:
  std::vector<std::shared_ptr<Controller>> followed_;
  std::function<bool()> backHandler_;
};
