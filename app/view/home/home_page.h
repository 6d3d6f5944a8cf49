#pragma once

#include <QPointer>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

#include "state/screen.h"

class HomeBottomBar;
class HomePageCon;
class QLabel;
class QStackedWidget;
class QToolButton;
class RefreshWrapper;

// The home shell ("/home"): an app bar with the logo and the inbox bell, the
// page of the selected tab (Home, Profile, Search, Settings; "Report" opens
// the report form instead), and the bottom bar. Registers the HomePageCon
// (or uses the registered one). Back asks whether to quit instead of leaving;
// a pull past the top of the page, or F5, re-reads the profile.
// Tab pages are built on first selection, as part of this route.
class HomePage : public Screen {
  Q_OBJECT

 public:
  explicit HomePage(QWidget* parent = nullptr);

  void refresh() override;

  QStackedWidget* body() const;
  // The page of the tab in view.
  QWidget* currentPage() const;
  HomeBottomBar* bottomBar() const;
  RefreshWrapper* refreshWrapper() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* pageFor(int tab);
  QWidget* routeScreen(const char* route);

  std::shared_ptr<HomePageCon> controller_;
  int scope_ = 0;
  QPointer<QLabel> logo_;
  QPointer<QToolButton> bell_;
  QPointer<QLabel> badge_;
  QPointer<QWidget> appBar_;
  QPointer<QStackedWidget> stack_;
  QPointer<RefreshWrapper> refresh_;
  QPointer<HomeBottomBar> bar_;
  QVector<QPointer<QWidget>> pages_;
  // What the app bar shows already, so that a refresh (every tab switch) sets only what changed.
  std::optional<bool> shownDark_;
  std::optional<std::pair<bool, bool>> shownBell_;  // {dark, any unread}
};
