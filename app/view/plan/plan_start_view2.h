#pragma once

#include "state/screen.h"

class AnalysisTabBar;
class MyAppBar;
class Navigator;

// "/PlanStartView2": the app bar "Plan", 120 high, with the tabs "My Plan" and
// "Team Plan", over nested navigator 1, which starts with "/MyPlanView" and
// serves only "/MyPlanView" (entering from the left) and "/TeamPlanView"
// (entering from the right). A tab opens its route there. Back replaces every
// route with "/home". Owns its children through Qt parenting.
class PlanStartView2 : public Screen {
  Q_OBJECT

 public:
  static constexpr int kNavigatorId = 1;

  explicit PlanStartView2(QWidget* parent = nullptr);

  MyAppBar* appBar() const { return appBar_; }
  AnalysisTabBar* tabBar() const { return tabs_; }
  Navigator* plans() const { return plans_; }

 private:
  void restyle();

  MyAppBar* appBar_{};
  AnalysisTabBar* tabs_{};
  Navigator* plans_{};
};
