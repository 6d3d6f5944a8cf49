// The driver's verbs for forms, lists and pictures:
//   pick <path> | pick cancel   answers the next file pick
//   choose <field> <item>       chooses (or ticks) that item of the drop-down
//   date <field> <yyyy-M-d>     taps the date field and confirms that date
//   tap <widget> [row]          a left click on the widget, or on that list row
//   text <field>                prints the text of a field whose text shows (a
//                               drop-down's chosen text or hint)
//   count <list>                prints the number of rows of that list view
//   reveal <widget>             scrolls its scroll area until it shows
// Opening a route and reading a label are the account verbs.
#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "e2e_driver.h"
#include "model/design/drop_menu_field.h"
#include "state/async.h"
#include "state/file_picker.h"
#include "state/navigator.h"
#include "widgets/date_picker.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace {

using e2e::findVisible;
using e2e::report;

void choose(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString item = rest.section(QLatin1Char(' '), 1);
  auto* field = findVisible<DropMenuField>(name);
  if (!field) {
    report("no drop-down " + name);
    return;
  }
  e2e::bringIntoView(field);  // a user opens only a field in view
  field->open();
  DropDownPanel* panel = field->panel();
  DropDownModel* model = panel ? panel->model() : nullptr;
  int found = -1;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    if (model->index(row).data(Qt::DisplayRole).toString() == item) {
      found = row;
    }
  }
  if (found < 0) {
    field->closeMenu();
    report("no item in " + name);
    return;
  }
  e2e::pressRow(panel->listView(), found, [field = QPointer<DropMenuField>(field), name] {
    if (field) {
      field->closeMenu();
    }
    report("chose in " + name);
  });
}

// The date dialog opens from the field's tap; its picker answers once shown.
void confirmDate(const QString& name, QDate date) {
  e2e::whenDialogHas<DatePicker>(
      [name, date](DatePicker* picker) {
        picker->setSelectedDate(date);
        picker->confirm();
        report("dated " + name);
      },
      [name] { report("no date dialog for " + name); });
}

void date(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QDate value =
      QDate::fromString(rest.section(QLatin1Char(' '), 1), QStringLiteral("yyyy-M-d"));
  auto* edit = findVisible<QLineEdit>(name);
  if (!edit || !value.isValid()) {
    report("no date field " + name);
    return;
  }
  e2e::press(
      edit, [name, value] { confirmDate(name, value); }, QPoint(4, 4));
}

void tap(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString row = rest.section(QLatin1Char(' '), 1);
  if (row.isEmpty()) {
    auto* widget = findVisible<QWidget>(name);
    if (!widget) {
      report("no widget " + name);
      return;
    }
    e2e::press(widget, "tapped " + name);
    return;
  }
  auto* view = findVisible<QAbstractItemView>(name);
  const QModelIndex index =
      view && view->model() ? view->model()->index(row.toInt(), 0) : QModelIndex();
  if (!index.isValid()) {
    report("no row " + row + " in " + name);
    return;
  }
  view->scrollTo(index);
  e2e::press(view->viewport(), "tapped " + name + " " + row, view->visualRect(index).center());
}

// Never a password field's text.
void fieldText(const QString& name) {
  auto* edit = findVisible<QLineEdit>(name);
  if (edit && edit->echoMode() == QLineEdit::Normal) {
    report("text " + name + " = " + edit->text());
  } else if (auto* menu = findVisible<DropMenuField>(name)) {
    report("text " + name + " = " + menu->shownText());
  } else {
    report("text " + name + " none");
  }
}

void pick(const QString& rest) {
  if (rest == QLatin1String("cancel")) {
    FilePicker::cancelNext();
  } else {
    FilePicker::answerNext(rest);
  }
  report("pick ready");
}

void reveal(const QString& name) {
  QWidget* widget = findVisible<QWidget>(name);
  for (QWidget* up = widget; up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(up)) {
      area->ensureWidgetVisible(widget);
      report("revealed " + name);
      return;
    }
    // A list that places its own rows (a card list with its header and footer).
    if (auto* list = qobject_cast<QAbstractScrollArea*>(up); list && up != widget) {
      const int top = widget->mapTo(list->viewport(), QPoint(0, 0)).y();
      const int bottom = top + widget->height();
      const int shown = list->viewport()->height();
      QScrollBar* bar = list->verticalScrollBar();
      if (bottom > shown) {
        bar->setValue(bar->value() + std::min(bottom - shown, top));
      } else if (top < 0) {
        bar->setValue(bar->value() + top);
      }
      report("revealed " + name);
      return;
    }
  }
  report("no scrolled widget " + name);
}

void count(const QString& name) {
  auto* view = findVisible<QAbstractItemView>(name);
  report("count " + name + " " +
         QString::number(view && view->model() ? view->model()->rowCount() : -1));
}

}  // namespace

const e2e::Commands formCommands{
    {"filepick", &pick},  {"formchoose", &choose}, {"date", &date},     {"formtap", &tap},
    {"text", &fieldText}, {"count", &count},       {"reveal", &reveal},
};
