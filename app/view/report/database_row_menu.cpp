#include "view/report/database_row_menu.h"

#include <QStyleOptionMenuItem>

#include "model/theme/apptheme.h"
#include "view/report/database_icons.h"

namespace {

const char kRed[] = "red";

}  // namespace

DatabaseRowMenu::DatabaseRowMenu(bool ownRow, QWidget* parent) : QMenu(parent) {
  setObjectName(QStringLiteral("databaseRowMenu"));
  const QColor text = AppTheme::current().onSurface;
  const auto add = [this](const QString& title, const QString& value, const FontGlyph& icon,
                          QColor color) {
    QAction* action = addAction(glyphIcon(icon, color, 18), title);
    action->setData(value);
    return action;
  };
  if (ownRow) {
    add(QStringLiteral("Edit"), QStringLiteral("1"), DatabaseIcons::editDocument(), text);
  }
  add(QStringLiteral("Analysis"), QStringLiteral("2"), DatabaseIcons::barChart(), text);
  if (ownRow) {
    add(QStringLiteral("Delete"), QStringLiteral("3"), DatabaseIcons::personRemove(), AppColor::red)
        ->setProperty(kRed, true);
  }
}

QAction* DatabaseRowMenu::entry(const QString& value) const {
  for (QAction* action : actions()) {
    if (action->data().toString() == value) {
      return action;
    }
  }
  return nullptr;
}

void DatabaseRowMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  if (action && action->property(kRed).toBool()) {
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText}) {
      option->palette.setColor(role, AppColor::red);
    }
  }
}
