/*
 * Builds menu entries that can be found again by their value. A red entry is marked with a
 * property on its action, which initStyleOption() reads whenever an item's style is filled in,
 * because QAction has no text colour of its own.
 */
#include "model/design/row_menu.h"

#include <QStyleOptionMenuItem>

#include "model/theme/apptheme.h"

namespace {

const char kRedEntry[] = "redEntry";

}  // namespace

RowMenu::RowMenu(QWidget* parent) : QMenu(parent) {}

QAction* RowMenu::addEntry(const QString& title,
                           const QString& value,
                           const FontGlyph& icon,
                           QColor ink) {
  QAction* action = addAction(glyphIcon(icon, ink, 18), title);
  action->setData(value);
  return action;
}

QAction* RowMenu::addRedEntry(const QString& title, const QString& value, const FontGlyph& icon) {
  QAction* action = addEntry(title, value, icon, AppColor::red);
  action->setProperty(kRedEntry, true);
  return action;
}

QAction* RowMenu::entry(const QString& value) const {
  // Searched in menu order, so the first entry wins when two share a value.
  for (QAction* action : actions()) {
    if (action->data().toString() == value) {
      return action;
    }
  }
  return nullptr;
}

void RowMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
  QMenu::initStyleOption(option, action);
  if (action && action->property(kRedEntry).toBool()) {
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::HighlightedText}) {
      // HighlightedText is among the roles so that a selected entry keeps its red.
      option->palette.setColor(role, AppColor::red);
    }
  }
}
