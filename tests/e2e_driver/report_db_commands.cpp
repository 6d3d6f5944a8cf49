// The driver's verbs for the report database:
//   gridtap <row> <cell name>  taps that shown row's cell in the visible grid, then
//                              reports the menu it opens ("menu Edit | Analysis | Delete")
//   sort <header title>        taps that column header of the visible grid
//   grid <cell name>           reports the rows: "grid 3 rows: a | b | c | Total Calls : ..."
//   menuchoose <entry>         triggers that entry of the open pop-up menu
//   dismiss                    closes the open pop-up menu without a choice
//   pick <objectName> <text>   opens that drop-down and chooses the entry shown as <text>
//   listtap <title>            taps the list row with that title
//   rows                       reports the titles of the visible list ("rows a | b")
//   status                     reports the status view of the page on top
//   colours <cell name>        reports the text colours of that column's cells with their
//                              counts ("colours #ff000000 x12, #fff44336 x3")
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <memory>

#include "e2e_driver.h"
#include "model/design/custom_drop_menu.h"
#include "model/function/handling_widget.h"
#include "state/navigator.h"
#include "view/report/survey_list.h"
#include "widgets/data_grid.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace {

// The first visible widget of type T on the page on top of the root navigator.
template <class T>
T* onTopPage() {
  Navigator* navigator = Navigator::root();
  QWidget* page = navigator ? navigator->topPage() : nullptr;
  if (!page) {
    return nullptr;
  }
  for (T* each : page->findChildren<T*>()) {
    if (each->isVisible()) {
      return each;
    }
  }
  return nullptr;
}

QMenu* openMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void reportMenu() {
  QMenu* menu = openMenu();
  if (!menu) {
    e2e::report("menu none");
    return;
  }
  QStringList entries;
  for (const QAction* action : menu->actions()) {
    entries << action->text();
  }
  e2e::report("menu " + entries.join(" | "));
}

// Runs `step` until it returns true, kReadyWaitMs at most.
void poll(std::function<bool()> step, std::function<void()> onTimeout) {
  e2e::whenReady(std::move(step), {}, std::move(onTimeout));
}

// Reports the row menu once it opens, or what is open after a while.
void pollMenu() {
  poll(
      [] {
        if (!openMenu()) {
          return false;
        }
        reportMenu();
        return true;
      },
      [] { reportMenu(); });
}

void tapGridRow(const QString& rest) {
  DataGrid* grid = onTopPage<DataGrid>();
  const int shown = rest.section(QLatin1Char(' '), 0, 0).toInt();
  const QString cell = rest.section(QLatin1Char(' '), 1);
  const int column = grid && grid->source() ? grid->source()->columnIndex(cell) : -1;
  if (column < 0 || shown < 0 || shown >= grid->tableView()->model()->rowCount()) {
    e2e::report("no cell " + rest);
    return;
  }
  QTableView* table = grid->tableView();
  const QModelIndex index = table->model()->index(shown, column);
  table->scrollTo(index);
  // A frozen column shows in the view laid over the table's leading columns: a user clicks it
  // there.
  QTableView* frozen = grid->frozenView();
  if (frozen && frozen->isVisible() && !frozen->visualRect(index).isEmpty()) {
    frozen->scrollTo(index);
    table = frozen;
  }
  // As a user does with a list that has just loaded (its rows take their heights as they come
  // into view): the row is scrolled to until it rests, and clicked where it rests.
  auto rested = std::make_shared<std::pair<QRect, int>>(QRect(), 0);
  const QPointer<QTableView> view = table;
  const QPersistentModelIndex target = index;
  poll(
      [view, target, rested] {
        if (!view || !target.isValid()) {
          return true;
        }
        view->scrollTo(target);
        const QRect place = view->visualRect(target);
        rested->second = place == rested->first ? rested->second + 1 : 0;
        rested->first = place;
        if (rested->second < 3) {
          return false;
        }
        e2e::press(view->viewport(), QString(), place.center());
        pollMenu();
        return true;
      },
      [] { e2e::report("menu none"); });
}

void sortByTitle(const QString& title) {
  DataGrid* grid = onTopPage<DataGrid>();
  const DataGridRowSource* source = grid ? grid->source() : nullptr;
  for (int column = 0; source && column < source->columnCount(); ++column) {
    if (source->columns()[column].title == title) {
      QHeaderView* header = grid->tableView()->horizontalHeader();
      e2e::press(header->viewport(), "sorted " + title,
                 QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2));
      return;
    }
  }
  e2e::report("no column " + title);
}

void reportGrid(const QString& cell) {
  DataGrid* grid = onTopPage<DataGrid>();
  if (!grid || !grid->source()) {
    e2e::report("grid none");
    return;
  }
  const int rows = grid->tableView()->model()->rowCount();
  QStringList texts;
  for (int shown = 0; shown < rows; ++shown) {
    texts << grid->source()->cellText(grid->sourceRow(shown), cell);
  }
  texts << grid->summaryText(0);
  e2e::report(QStringLiteral("grid %1 rows: ").arg(rows) + texts.join(" | "));
}

// A menu that a tap opens comes a moment later on a busy machine: its entry is
// looked for a while before the choice is reported missing.
void chooseMenuEntry(const QString& text) {
  const auto entry = [text]() -> QAction* {
    QMenu* menu = openMenu();
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{}) {
      if (action->text() == text) {
        return action;
      }
    }
    return nullptr;
  };
  e2e::whenReady(
      [entry] { return entry() != nullptr; },
      [entry, text] {
        e2e::press(openMenu(), "chose " + text, openMenu()->actionGeometry(entry()).center());
      },
      [text] { e2e::report("no entry " + text); });
}

void dismissMenu(const QString&) {
  if (QMenu* menu = openMenu()) {
    menu->close();
    e2e::report("dismissed");
  } else {
    e2e::report("menu none");
  }
}

void pickEntry(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString text = rest.section(QLatin1Char(' '), 1);
  auto* field = e2e::findVisible<CustomDropMenu>(name);
  if (!field) {
    e2e::report("no drop-down " + name);
    return;
  }
  e2e::bringIntoView(field);  // a user opens only a field in view
  field->open();
  QPointer<CustomDropMenu> guarded(field);
  poll(
      [guarded, text] {
        DropDownPanel* panel = guarded ? guarded->panel() : nullptr;
        if (!panel || panel->listState() == DropDownPanel::ListState::loading) {
          return false;
        }
        for (int row = 0; row < panel->model()->rowCount(); ++row) {
          if (panel->model()->index(row).data().toString() == text) {
            e2e::pressRow(panel->listView(), row, [text] { e2e::report("picked " + text); });
            return true;
          }
        }
        e2e::report("no choice " + text);
        return true;
      },
      [text] { e2e::report("no choice " + text); });
}

void tapListRow(const QString& title) {
  SurveyList* list = onTopPage<SurveyList>();
  const int row = list ? static_cast<int>(list->titles().indexOf(title)) : -1;
  if (row < 0) {
    e2e::report("no row " + title);
    return;
  }
  // Only the rows in and around the view have a card: the one asked for is brought in first.
  list->scrollToRow(row);
  QWidget* card = list->cardForRow(row);
  e2e::press(card, "tapped " + title);
}

void reportRows(const QString&) {
  SurveyList* list = onTopPage<SurveyList>();
  e2e::report(list ? "rows " + list->titles().join(" | ") : QStringLiteral("rows none"));
}

void reportStatus(const QString&) {
  HandlingWidget* handling = onTopPage<HandlingWidget>();
  e2e::report(handling ? "status " + toString(handling->statusRequest())
                       : QStringLiteral("status none"));
}

void reportColours(const QString& cell) {
  DataGrid* grid = onTopPage<DataGrid>();
  const int column = grid && grid->source() ? grid->source()->columnIndex(cell) : -1;
  if (column < 0) {
    e2e::report("no cell " + cell);
    return;
  }
  QMap<QString, int> counts;
  const QAbstractItemModel* model = grid->tableView()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QColor colour = model->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    ++counts[colour.isValid() ? colour.name(QColor::HexArgb) : QStringLiteral("default")];
  }
  QStringList parts;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    parts << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
  }
  e2e::report("colours " + parts.join(", "));
}

}  // namespace

const e2e::Commands reportDbCommands{
    {"gridtap", &tapGridRow},    {"sort", &sortByTitle},
    {"grid", &reportGrid},       {"menuchoose", &chooseMenuEntry},
    {"gridpick", &pickEntry},    {"listtap", &tapListRow},
    {"rows", &reportRows},       {"status", &reportStatus},
    {"colours", &reportColours}, {"dismiss", &dismissMenu},

};
