// The driver's verbs for the daily report road:
//   replace <route>            replaces every route with that one
//   droppick <menu> <entry>    opens the drop-down named <menu> (when it is not
//                              open), waits for its list and picks <entry>; a
//                              multiple choice ticks it and stays open
//   dropshut <menu>            closes that drop-down's list
//   suggestions                waits for the doctor look-up's list and prints
//                              its titles ("suggestions A | B")
//   suggestpick <title>        picks the suggestion with that title
//   today                      opens the field date's picker and confirms
//                              today ("dated 2026-3-7")
// (multi-line fields are written with the home verbs' "write", widgets
// scrolled into view with the form verbs' "reveal")
//   error <name>               prints the message under that field
// Each verb that waits gives up after ten seconds and says so.
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <functional>

#include "e2e_driver.h"
#include "model/design/custom_text_form_field.h"
#include "model/design/drop_menu_field.h"
#include "state/navigator.h"
#include "widgets/date_picker.h"
#include "widgets/drop_down_panel.h"
#include "widgets/type_ahead_field.h"

namespace report_verbs {
namespace {

// Runs `then` once `ready` holds; reports `what` timed out when it never does.
void whenReady(std::function<bool()> ready, std::function<void()> then, const QString& what) {
  e2e::whenReady(std::move(ready), std::move(then), [what] { e2e::report("timed out " + what); });
}

void replaceRoutes(const QString& route) {
  if (Navigator* navigator = Navigator::root()) {
    navigator->replaceAll(route);
  }
  e2e::report("opened " + route);
}

bool listReady(DropMenuField* menu) {
  return menu->panel() && menu->panel()->listState() != DropDownPanel::ListState::loading;
}

void pickEntry(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString entry = rest.section(QLatin1Char(' '), 1);
  QPointer<DropMenuField> menu = e2e::findVisible<DropMenuField>(name);
  if (!menu) {
    e2e::report("no menu " + name);
    return;
  }
  if (!menu->isOpen()) {
    e2e::bringIntoView(menu);  // a user opens only a field in view
    menu->open();
  }
  whenReady([menu] { return !menu || listReady(menu); },
            [menu, name, entry] {
              DropDownPanel* panel = menu ? menu->panel() : nullptr;
              for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
                if (panel->model()->index(row).data().toString() == entry) {
                  e2e::pressRow(panel->listView(), row,
                                [name, entry] { e2e::report("picked " + name + " " + entry); });
                  return;
                }
              }
              e2e::report("no entry " + entry);
            },
            "pick " + name);
}

void shutMenu(const QString& name) {
  if (auto* menu = e2e::findVisible<DropMenuField>(name)) {
    menu->closeMenu();
  }
  e2e::report("shut " + name);
}

TypeAheadField* doctorLookUp() {
  return e2e::findVisible<TypeAheadField>(QStringLiteral("doctorLookUp"));
}

bool suggestionsShown() {
  TypeAheadField* field = doctorLookUp();
  return field && field->isPopupOpen() && field->popup()->state() != TypeAheadPopup::State::pending;
}

QStringList titles(TypeAheadField* field) {
  QStringList list;
  if (field->popup()->state() == TypeAheadPopup::State::rows) {
    for (int row = 0; row < field->popup()->model()->rowCount(); ++row) {
      list << field->popup()->model()->rowAt(row).title;
    }
  }
  return list;
}

void reportSuggestions(const QString&) {
  whenReady(
      &suggestionsShown, [] { e2e::report("suggestions " + titles(doctorLookUp()).join(" | ")); },
      "suggestions");
}

void chooseSuggestion(const QString& title) {
  whenReady(
      &suggestionsShown,
      [title] {
        TypeAheadField* field = doctorLookUp();
        const int row = static_cast<int>(titles(field).indexOf(title));
        if (row < 0) {
          e2e::report("no suggestion " + title);
          return;
        }
        field->pick(row);
        e2e::report("chose " + title);
      },
      "choose " + title);
}

void pickToday(const QString&) {
  QPointer<QLineEdit> field = e2e::findVisible<QLineEdit>(QStringLiteral("fieldDate"));
  if (!field) {
    e2e::report("no field fieldDate");
    return;
  }
  e2e::press(field, QString());
  e2e::whenDialogHas<DatePicker>(
      [field](DatePicker* picker) {
        picker->confirm();  // today is selected when it opens
        e2e::report("dated " + (field ? field->text() : QString()));
      },
      [] { e2e::report("timed out date"); });
}

void reportError(const QString& name) {
  QString error;
  QWidget* widget = e2e::findVisible<QWidget>(name);
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* menu = qobject_cast<DropMenuField*>(w)) {
      error = menu->errorText();
      break;
    }
    if (auto* field = qobject_cast<CustomTextFormField*>(w)) {
      error = field->errorText();
      break;
    }
  }
  e2e::report("error " + name + " " + error);
}

}  // namespace
}  // namespace report_verbs

// The names of this file live in a namespace of their own: other verb files
// share its build unit.
const e2e::Commands reportCommands{
    {"replace", &report_verbs::replaceRoutes},
    {"droppick", &report_verbs::pickEntry},
    {"dropshut", &report_verbs::shutMenu},
    {"suggestions", &report_verbs::reportSuggestions},
    {"suggestpick", &report_verbs::chooseSuggestion},
    {"today", &report_verbs::pickToday},
    {"error", &report_verbs::reportError},
};
