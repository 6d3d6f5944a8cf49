#pragma once

#include <QPoint>
#include <QStringList>
#include <memory>

#include "control/survey/survey_data_table.h"
#include "model/design/row_menu.h"

// The pop-up menu of a doctor row: of "Edit" (data "1"), "Analysis" ("2") and
// "Delete" ("3", icon and text in red) those in `entries`, in that order.
// With `peachIcons` the Edit and Analysis icons are peach, otherwise in the
// text colour. Built for the theme in effect.
class SurveyRowMenu : public RowMenu {
  Q_OBJECT

 public:
  SurveyRowMenu(const QStringList& entries, bool peachIcons, QWidget* parent = nullptr);
};

// The row menu open over `owner` now, or null.
SurveyRowMenu* shownRowMenu(const QWidget* owner);

// Pops up at `at` the menu of the entries that `controller` offers on `row` of
// `rows` (its menuEntries); none when it offers none. A chosen entry goes to
// the controller's chooseEntry with the rows the menu was opened over, whatever
// loads came since. The menu belongs to `owner` and goes when it closes.
template <class RowController>
void popUpRowMenu(QWidget* owner,
                  std::shared_ptr<RowController> controller,
                  std::shared_ptr<const SurveyDataTable> rows,
                  int row,
                  QPoint at,
                  bool peachIcons) {
  if (!rows || row < 0 || row >= rows->rowCount()) {
    return;
  }
  const QStringList entries = controller->menuEntries(*rows, row);
  if (entries.isEmpty()) {
    return;
  }
  auto* menu = new SurveyRowMenu(entries, peachIcons, owner);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(menu, &QMenu::triggered, owner, [controller, rows, row](QAction* action) {
    controller->chooseEntry(action->data().toString(), rows, row);
  });
  menu->popup(at);
}
