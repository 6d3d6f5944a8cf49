/*
 * Fills the menu of a doctor row and finds the one that is open. The constructor tests for three
 * known entries in a fixed order, so neither the order of the caller's list nor an unknown string
 * in it changes the menu.
 */
#include "view/survey/survey_row_menu.h"

#include "control/survey/survey_row_actions.h"
#include "model/theme/apptheme.h"
#include "view/report/database_icons.h"

SurveyRowMenu::SurveyRowMenu(const QStringList& entries, bool peachIcons, QWidget* parent)
    : RowMenu(parent) {
  setObjectName(QStringLiteral("surveyRowMenu"));
  const QColor ink = peachIcons ? AppColor::peach : AppTheme::current().onSurface;
  if (entries.contains(SurveyRowActions::kEdit)) {
    addEntry(QStringLiteral("Edit"), SurveyRowActions::kEdit, DatabaseIcons::editDocument(), ink);
  }
  if (entries.contains(SurveyRowActions::kAnalysis)) {
    addEntry(QStringLiteral("Analysis"), SurveyRowActions::kAnalysis, DatabaseIcons::barChart(),
             ink);
  }
  if (entries.contains(SurveyRowActions::kDelete)) {
    addRedEntry(QStringLiteral("Delete"), SurveyRowActions::kDelete, DatabaseIcons::personRemove());
  }
}

SurveyRowMenu* shownRowMenu(const QWidget* owner) {
  for (SurveyRowMenu* menu : owner->findChildren<SurveyRowMenu*>()) {
    // A closed menu is deleted a little later and can still be a child of the owner, so visibility
    // decides, not mere existence.
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}
