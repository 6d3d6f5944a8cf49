#pragma once

#include <QPoint>
#include <functional>

#include "model/design/row_menu.h"

class QWidget;

// The row menu of the MSL grids: "Edit" (data "1", with an edit icon) and
// "Delete" ("2", icon and text in red; a trash can unless the grid gives
// another). Built for the theme in effect.
class MslRowMenu : public RowMenu {
  Q_OBJECT

 public:
  static inline const QString kEdit = QStringLiteral("1");
  static inline const QString kDelete = QStringLiteral("2");

  explicit MslRowMenu(QWidget* parent = nullptr);
  MslRowMenu(const FontGlyph& deleteIcon, QWidget* parent);

  // The trash can of "Delete".
  static FontGlyph trashCan();
};

// Pops up the menu at `at`; the chosen entry's value goes to `onChosen`
// (dismissing it sends nothing). The menu belongs to `owner` and goes when
// it closes.
void popUpMslRowMenu(QWidget* owner,
                     QPoint at,
                     std::function<void(const QString&)> onChosen,
                     const FontGlyph& deleteIcon = MslRowMenu::trashCan());

// The MSL row menu open over `owner` now, or null.
MslRowMenu* shownMslRowMenu(const QWidget* owner);
