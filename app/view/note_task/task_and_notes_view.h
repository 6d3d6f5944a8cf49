#pragma once

#include "state/screen.h"

class AnalysisTabBar;
class MyAppBar;
class Navigator;

// "/TaskAndNotesView": the app bar "Tasks and Notes", 120 high, with the back
// arrow, the home button and the tabs "Tasks" and "Notes", over nested
// navigator 1, which starts with "/tasks" and serves only "/tasks" (entering
// from the left) and "/NotesScreen" (entering from the right), whose screen is
// the one the route table gives that name. A tab's tap pushes its route
// there. Built anew at each opening. Owns its children through Qt parenting.
class TaskAndNotesView : public Screen {
  Q_OBJECT

 public:
  static constexpr int kNavigatorId = 1;

  explicit TaskAndNotesView(QWidget* parent = nullptr);

  MyAppBar* appBar() const { return appBar_; }
  AnalysisTabBar* tabBar() const { return tabs_; }
  Navigator* pages() const { return pages_; }

 private:
  void restyle();

  MyAppBar* appBar_{};
  AnalysisTabBar* tabs_{};
  Navigator* pages_{};
};
