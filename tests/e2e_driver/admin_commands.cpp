// The driver's verbs for user administration:
//   cards                  prints the shown cards:
//                          "cards <text> @ <zones> # <position> # <approval> | ..."
//                          (a card's text is the name, or the address of a pending account)
//   cardbutton <text>      clicks the button of the card shown as <text>: its menu
//                          ("menu <entry> | ...") or the pending card's delete button
//   choose <entry>         chooses that entry of the open card menu
//   zones <zone>,<zone>    ticks exactly these zones in the zone dialog
//   snack                  prints the shown snackbar's title and message ("snack none")
// A card is scrolled into view before its button is clicked.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>

#include "e2e_driver.h"
#include "model/design/custom_drop_menu.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "view/dashbord/user_list_model.h"
#include "view/dashbord/users_panel.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace {

UsersPanel* shownPanel() {
  return e2e::findVisible<UsersPanel>(QStringLiteral("usersPanel"));
}

void reportCards(const QString&) {
  UsersPanel* panel = shownPanel();
  if (!panel) {
    e2e::report(QStringLiteral("usercards none"));
    return;
  }
  QStringList cards;
  for (int row = 0; row < panel->model()->rowCount(); ++row) {
    const DashbordModel& user = panel->model()->userAt(row);
    cards << QStringLiteral("%1 @ %2 # %3 # %4")
                 .arg(panel->model()->index(row).data().toString(), user.usersZone.value_or(""),
                      user.usersPosition.value_or(""), user.approvedText());
  }
  e2e::report("usercards " + cards.join(QStringLiteral(" | ")));
}

void clickCardButton(const QString& text) {
  UsersPanel* panel = shownPanel();
  for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
    const QModelIndex index = panel->model()->index(row);
    if (index.data().toString() != text) {
      continue;
    }
    QListView* list = panel->list();
    list->scrollTo(index);
    const QRect button = panel->delegate()->buttonRect(list->visualRect(index), index);
    QPointer<UsersPanel> shown(panel);
    e2e::press(
        list->viewport(),
        [shown, text] {
          if (shown && shown->menu()->isVisible()) {
            QStringList entries;
            for (const QAction* action : shown->menu()->actions()) {
              entries << action->data().toString();
            }
            e2e::report("menu " + entries.join(QStringLiteral(" | ")));
          } else {
            e2e::report("clicked card " + text);
          }
        },
        button.center());
    return;
  }
  e2e::report("no card " + text);
}

void chooseEntry(const QString& entry) {
  UsersPanel* panel = shownPanel();
  QMenu* menu = panel ? panel->menu() : nullptr;
  if (!menu || !menu->isVisible()) {
    e2e::report(QStringLiteral("no menu"));
    return;
  }
  for (QAction* action : menu->actions()) {
    if (action->data().toString() == entry) {
      e2e::clickAt(menu, menu->actionGeometry(action).center());
      e2e::report("chose " + entry);
      return;
    }
  }
  e2e::report("no entry " + entry);
}

void tickZones(const QString& rest) {
  QStringList wanted = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (QString& zone : wanted) {
    zone = zone.trimmed();
  }
  Navigator* navigator = Navigator::root();
  auto* zones = navigator && navigator->isDialogOnTop()
                    ? navigator->topPage()->findChild<CustomDropMenuMulti*>("zoneChoice")
                    : nullptr;
  if (!zones) {
    e2e::report(QStringLiteral("no zones"));
    return;
  }
  zones->open();
  DropDownPanel* panel = zones->panel();
  for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
    const QString zone = panel->model()->itemAt(row).toString();
    if (wanted.contains(zone) != zones->selectedItems().contains(zone)) {
      panel->activateRow(row);
    }
  }
  zones->closeMenu();
  QStringList ticked;
  for (const QVariant& zone : zones->selectedItems()) {
    ticked << zone.toString();
  }
  e2e::report("zones " + ticked.join(QStringLiteral(", ")));
}

void reportSnackbar(const QString&) {
  QWidget* shown = OverlayHost::instance().currentWidget();
  auto* title = shown ? shown->findChild<QLabel*>("snackTitle") : nullptr;
  auto* message = shown ? shown->findChild<QLabel*>("snackMessage") : nullptr;
  e2e::report(title && message ? "snack " + title->text() + " | " + message->text()
                               : QStringLiteral("snack none"));
}

}  // namespace

const e2e::Commands adminCommands{
    {"usercards", &reportCards}, {"cardbutton", &clickCardButton}, {"userchoose", &chooseEntry},
    {"zones", &tickZones},       {"snack", &reportSnackbar},
};
