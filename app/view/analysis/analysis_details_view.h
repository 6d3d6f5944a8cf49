#pragma once

#include <memory>

#include "state/screen.h"

class AnalysisChartTab;
class AnalysisDataTab;
class AnalysisDetailsCon;
class AnalysisTabBar;
class HandlingWidget;
class MyAppBar;
class QStackedWidget;
class QToolButton;

// "/AnalysisDetailsView" (none or {id, name}): the app bar, 120 high, with
// the title, a back arrow, the filter and the home actions and the tabs
// "Chart" and "Data"; the status view around the two tab pages. The filter
// button works in every state: while a range applies it first resets (and
// reloads), then it opens the range dialog. Registers AnalysisDetailsCon.
class AnalysisDetailsView : public Screen {
  Q_OBJECT

 public:
  explicit AnalysisDetailsView(QWidget* parent = nullptr);

  void refresh() override;
  // What the filter button does.
  void openFilter();

  const std::shared_ptr<AnalysisDetailsCon>& controller() const { return controller_; }
  MyAppBar* appBar() const { return appBar_; }
  QToolButton* filterButton() const { return filter_; }
  QToolButton* homeButton() const { return home_; }
  AnalysisTabBar* tabBar() const { return tabs_; }
  HandlingWidget* handling() const { return handling_; }
  AnalysisChartTab* chartTab() const { return chartTab_; }
  AnalysisDataTab* dataTab() const { return dataTab_; }
  // Whether the filter button shows the crossed-out icon.
  bool showsFilterOff() const { return showsFilterOff_; }

 private:
  void restyle();

  std::shared_ptr<AnalysisDetailsCon> controller_;
  MyAppBar* appBar_{};
  QToolButton* filter_{};
  QToolButton* home_{};
  AnalysisTabBar* tabs_{};
  QStackedWidget* pages_{};
  HandlingWidget* handling_{};
  AnalysisChartTab* chartTab_{};
  AnalysisDataTab* dataTab_{};
  int shownRevision_ = -1;
  bool showsFilterOff_ = false;
};
