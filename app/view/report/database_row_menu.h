#pragma once

#include "model/design/row_menu.h"

// The pop-up menu of a report row: "Edit" (data "1"), "Analysis" ("2") and
// "Delete" ("3", in red) for the user's own report, "Analysis" alone for
// another's. Icons and texts follow the theme in effect when it is built.
class DatabaseRowMenu : public RowMenu {
  Q_OBJECT

 public:
  DatabaseRowMenu(bool ownRow, QWidget* parent = nullptr);
};
