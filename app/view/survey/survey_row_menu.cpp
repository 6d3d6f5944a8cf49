#include "view/survey/survey_row_menu.h"

#include <QStyleOptionMenuItem>

#include "control/survey/survey_row_actions.h"
#include "model/theme/apptheme.h"
#include "view/report/database_icons.h"

namespace {

const char kRedEntry[] = "redEntry";

}  // namespace

SurveyRowMenu::SurveyRowMenu(const QStringList& entries, bool peachIcons, QWidget* parent)
    : QMenu(parent) {
  setObjectName(QStringLiteral("surveyRowMenu"));
  const QColor ink = peachIcons ? AppColor::peach : AppTheme::current().onSurface;
  const auto add = [this, &entries](const QString& value, const QString& title,
                                    const FontGlyph& icon, const QColor& color) {
    if (!entries.contains(value)) {
      return static_cast<QAction*>(nullptr);
    }
    QAction* action = addAction(glyphIcon(icon, color, 18), title);
    action->setData(value);
    return action;
  };
  add(SurveyRowActions::kEdit, QStringLiteral("Edit"), DatabaseIcons::editDocument(), ink);
  add(SurveyRowActions::kAnalysis, QStringLiteral("Analysis"), DatabaseIcons::barChart(), ink);
  if (QAction* remove = add(SurveyRowActions::kDelete, QStringLiteral("Delete"),
                            DatabaseIcons::personRemove(), AppColor::red)) {
    remove->setProperty(kRedEntry, true);
  }
}

QAction* SurveyRowMenu::entry(const QString& value) const {
  for (QAction* action : actions()) {
    if (action->data().toString() == value) {
      return action;
    }
  }
  return nullptr;
}

void SurveyRowMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  if (action && action->property(kRedEntry).toBool()) {
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText}) {
      option->palette.setColor(role, AppColor::red);
    }
  }
}

SurveyRowMenu* shownRowMenu(const QWidget* owner) {
  for (SurveyRowMenu* menu : owner->findChildren<SurveyRowMenu*>()) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}
