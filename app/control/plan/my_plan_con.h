#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "control/plan/plan_calendar_con.h"
#include "widgets/text_editing_controller.h"

// The own plan calendar: the signed-in user's plans in the box "planBox",
// synchronised with /API/plan/new_fetch_plan.php when the controller starts,
// the one-time tutorial, adding a plan on a long-pressed day and changing a
// plan's note. Records of another planner are removed from the box first, so
// that after a change of user no one sees another's plans as their own.
// Registered by MyPlanView and removed with its route; its coroutines keep it
// alive until they end. UI thread only.
class MyPlanCon : public PlanCalendarCon {
  Q_OBJECT

 public:
  MyPlanCon();

  // Reads `id` and `username`, then synchronises.
  void onInit() override;
  // Shows the tutorial on the first opening.
  void onReady() override;

  QCoro::Task<> fetchPlan();
  void checkIfFirstLaunch();
  void showTutorial();
  // Posts the Add Plan dialog's plan and stores it once the backend took it.
  QCoro::Task<> insertPlan();
  // Stores the Edit Plan dialog's note for the plan `id` once the backend took it.
  QCoro::Task<> updatePlan(QString id);

  // What the calendar's gestures do: a long-press on a day (a Friday is
  // refused), the edit button of a plan's card, a tap on a plan.
  void addPlanOn(QDate date);
  void editPlan(const QString& id, const QString& date, const QString& note);
  void showPlan(const QString& date, const QString& note);

  std::unique_ptr<TextEditingController> dateController;
  std::unique_ptr<TextEditingController> noteController;
  QString userID;
  QString userName;
  Rx<bool> isNoteEmpty{true};

 protected:
  void prepareBox(PlanBox& box) override;

 private:
  // Finds the first record of the identifier, as a position in key order.
  std::optional<std::size_t> positionOf(const QString& id) const;
  // `dialog` is the one a save began in: its answer closes only that one,
  // and clears the fields only while no later dialog has been opened on them.
  bool isLatestDialog(int dialog) const;
  void endPlanDialog(int dialog);

  // The plan dialog opened last (-1: none since the last save closed it).
  int planDialog_ = -1;
};
