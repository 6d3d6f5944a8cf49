#pragma once

#include "state/screen.h"

class AnalysisTabBar;
class MyAppBar;
class Navigator;

// "/FeedbackStart": the app bar "Feedback", 120 high, with the tabs
// "Feedback" and "My Feedback", over nested navigator 1, which starts with
// "/FeedbackView" and serves only "/FeedbackView" (entering from the left)
// and "/FeedbackUserView" (entering from the right). Each tab's controller
// is made at its first visit and kept while this screen stays. Back replaces
// every route with "/home".
class FeedbackStart : public Screen {
  Q_OBJECT

 public:
  static constexpr int kNavigatorId = 1;

  explicit FeedbackStart(QWidget* parent = nullptr);

  MyAppBar* appBar() const { return appBar_; }
  AnalysisTabBar* tabBar() const { return tabs_; }
  Navigator* lists() const { return lists_; }

 private:
  void restyle();

  MyAppBar* appBar_{};
  AnalysisTabBar* tabs_{};
  Navigator* lists_{};
};
