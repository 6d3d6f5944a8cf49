#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include "control/plan/plan_calendar_con.h"

// The team plan calendar, read-only: the plans the backend lets the signed-in
// user follow (by the role, identifier, job title and zones the client
// claims), kept in the box "teamPlanBox", which outlives the run, and
// synchronised with /API/plan/new_fetch_team_plan.php when the controller
// starts. Registered by TeamPlanView and removed with its route; its
// coroutines keep it alive until they end. UI thread only.
class NewTeamPlanCon : public PlanCalendarCon {
  Q_OBJECT

 public:
  NewTeamPlanCon();

  // Reads `id`, `zone`, `rule` and `position`, then synchronises.
  void onInit() override;

  QCoro::Task<> fetchPlan();
  // What a tap on a plan shows: its date as the title, then the planner's
  // name, zone and note on three lines.
  void showPlan(const QString& date, const QString& name, const QString& zone, const QString& note);

  QString userID;
  QString userZone;
  QString userRule;
  QString userPosition;
};
