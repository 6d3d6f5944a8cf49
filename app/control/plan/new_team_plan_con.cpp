/*
 * Feeds the read-only team calendar: onInit reads the user's four values from the preferences, and
 * fetchPlan sends them through the base class's synchronise, which merges the answer into the box.
 * The values must be set before fetchPlan starts, because it copies them into the request.
 */
#include "control/plan/new_team_plan_con.h"

#include "control/my_service.h"
#include "state/async.h"
#include "view/plan/plan_dialogs.h"

NewTeamPlanCon::NewTeamPlanCon() : PlanCalendarCon(QStringLiteral("teamPlanBox")) {}

void NewTeamPlanCon::onInit() {
  const Preferences& prefs = myService().prefs();
  const auto read = [&prefs](const char* key) {
    // A preference that was never stored is sent as an empty text, not left out.
    return prefs.getString(QString::fromLatin1(key)).value_or(QString());
  };
  userID = read("id");
  userZone = read("zone");
  userRule = read("rule");
  userPosition = read("position");
  detach(fetchPlan());
}

QCoro::Task<> NewTeamPlanCon::fetchPlan() {
  auto self = shared_from_this();
  // The zones go as stored: one comma-separated text.
  const FormFields fields{{QStringLiteral("userRule"), userRule},
                          {QStringLiteral("userID"), userID},
                          {QStringLiteral("userPosition"), userPosition},
                          {QStringLiteral("zone"), userZone}};
  co_await synchronise(QStringLiteral("/API/plan/new_fetch_team_plan.php"), fields);
}

void NewTeamPlanCon::showPlan(const QString& date,
                              const QString& name,
                              const QString& zone,
                              const QString& note) {
  if (isLive()) {
    showTeamPlanDetails(date, name, zone, note);
  }
}
