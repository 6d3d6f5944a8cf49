/*
 * Builds the Edit and Delete menu of a grid row and reports the choice through a callback. Showing
 * the menu does not block: the chosen action's data arrives later through the triggered signal.
 */
#include "view/msl/msl_row_menu.h"

#include "model/theme/app_icons.h"
#include "model/theme/apptheme.h"

MslRowMenu::MslRowMenu(QWidget* parent) : MslRowMenu(trashCan(), parent) {}

MslRowMenu::MslRowMenu(const FontGlyph& deleteIcon, QWidget* parent) : RowMenu(parent) {
  setObjectName(QStringLiteral("mslRowMenu"));
  addEntry(QStringLiteral("Edit"), kEdit, AppIcons::penToSquare(), AppTheme::current().onSurface);
  addRedEntry(QStringLiteral("Delete"), kDelete, deleteIcon);
}

FontGlyph MslRowMenu::trashCan() {
  return AppIcons::solid(0xF2ED, QStringLiteral("\u2716"));
}

void popUpMslRowMenu(QWidget* owner,
                     QPoint at,
                     std::function<void(const QString&)> onChosen,
                     const FontGlyph& deleteIcon) {
  auto* menu = new MslRowMenu(deleteIcon, owner);
  // Each call makes a new menu, so without this flag closed ones would pile up as children of
  // `owner`.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(
      menu, &QMenu::triggered, owner,
      [onChosen = std::move(onChosen)](QAction* action) { onChosen(action->data().toString()); });
  menu->popup(at);
}

MslRowMenu* shownMslRowMenu(const QWidget* owner) {
  // A closed menu can remain a child until Qt deletes it, so being found is not enough; it must
  // also be visible.
  for (MslRowMenu* menu : owner->findChildren<MslRowMenu*>()) {
    if (menu->isVisible()) {
      return menu;
    }
  }
  return nullptr;
}
