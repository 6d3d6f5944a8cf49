#pragma once

#include <QString>
#include <memory>

class MyPlanCon;

// The dialogs of the plan calendars, shown on the root navigator; each call
// returns at once. A form dialog keeps its controller alive while it shows
// and gives its route id (-1 without a navigator).

// "Add Plan": the read-only "Date" and the "Notes" of the controller, and the
// button "Add", grey and disabled while the note is empty, which runs
// insertPlan.
int showAddPlanDialog(std::shared_ptr<MyPlanCon> controller);
// "Edit Plan": the read-only "Date", the "Notes" (each change rebuilds the
// screen) and the button "Save Changes", which runs updatePlan(id).
int showEditPlanDialog(std::shared_ptr<MyPlanCon> controller, const QString& id);
// "Welcome to New Plan!" with its one button "Got it!".
void showPlanTutorial();
// A plan's note under its date.
void showPlanNote(const QString& date, const QString& note);
// A team plan: its date as the title, then the planner's name, zone and note
// on three centred lines.
void showTeamPlanDetails(const QString& date,
                         const QString& name,
                         const QString& zone,
                         const QString& note);
