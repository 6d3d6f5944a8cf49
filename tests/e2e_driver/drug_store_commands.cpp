// The driver's verbs for the drug-store screens:
//   drugtiles                   the drug-store tiles shown, in order: "a | b"
//   drugpictures <p1>|<p2>...   answers the next pick of several files
//   drugnumber <n> <digits>     types the invoice number of the n-th chosen store (from 0)
//   drugitem <n> <product>      chooses the product of row n (from 0)
//   drugalternative <n> <name>  chooses the alternative of row n
//   drugqty <n> <digits>        types the quantity of row n
//   drugbounce <n>              reports the bounce of row n: "drugbounce <n> = <text>"
//   drugprogress                whether the upload progress showed since the last ask
//                               ("drugprogress seen" or "drugprogress unseen")
//   drugopened                  the files opened so far ("drugopened a | b"); the
//                               driver records them instead of opening them
//   drugpress <name>            a mouse click at the middle of the visible widget of
//                               that name, given to whatever the window shows there
//                               ("drugpress <name> on <what was hit>")
//   druginsert                  the "Insert" button: "druginsert <text> | enabled|disabled"
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "e2e_driver.h"
#include "model/design/button_download.h"
#include "model/design/custom_drop_menu.h"
#include "model/design/custom_text_form_field.h"
#include "state/file_opener.h"
#include "state/file_picker.h"
#include "state/navigator.h"
#include "view/drug_store/drug_store_form_view.h"
#include "view/drug_store/drug_store_home.h"
#include "view/drug_store/invoice_row_view.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace {

using e2e::report;

// Nothing is handed to a desktop application under test.
const bool kDrugOpensRecorded = [] {
  FileOpener::recordInstead(true);
  return true;
}();

DrugStoreFormView* drugForm() {
  Navigator* navigator = Navigator::root();
  if (!navigator) {
    return nullptr;
  }
  // Also under a dialog.
  for (auto* view : navigator->findChildren<DrugStoreFormView*>()) {
    if (view->isVisible()) {
      return view;
    }
  }
  return nullptr;
}

InvoiceRowView* drugRowAt(const QString& index) {
  DrugStoreFormView* view = drugForm();
  const QList<InvoiceRowView*> rows = view ? view->rowViews() : QList<InvoiceRowView*>();
  const int n = index.toInt();
  return n >= 0 && n < rows.size() ? rows[n] : nullptr;
}

void drugTypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &erase);
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
}

void drugChooseIn(CustomDropMenu* menu, const QString& item, const QString& verb) {
  if (!menu) {
    report("no " + verb + " menu");
    return;
  }
  e2e::bringIntoView(menu);  // a user opens only a field in view
  menu->open();
  DropDownPanel* panel = menu->panel();
  // The products come from an asynchronous source: the list fills at once.
  for (int row = 0; panel && row < panel->model()->rowCount(); ++row) {
    if (panel->model()->index(row).data(Qt::DisplayRole).toString() == item) {
      e2e::pressRow(panel->listView(), row, [verb, item] { report("chose " + verb + " " + item); });
      return;
    }
  }
  menu->closeMenu();
  report("no " + verb + " " + item);
}

void reportDrugTiles(const QString&) {
  // Also under a dialog that stands over it.
  DrugStoreHome* home = nullptr;
  if (Navigator* navigator = Navigator::root()) {
    for (auto* each : navigator->findChildren<DrugStoreHome*>()) {
      if (each->isVisible()) {
        home = each;
      }
    }
  }
  report("drugtiles " + (home ? home->shownTiles().join(" | ") : QStringLiteral("none")));
}

void answerDrugPictures(const QString& rest) {
  FilePicker::answerNextMany(rest.split('|', Qt::SkipEmptyParts));
  report("drugpictures ready");
}

// The number field of the n-th chosen store, once it shows (a store's field
// shows a moment after the store is chosen).
QLineEdit* drugNumberField(int n) {
  DrugStoreFormView* view = drugForm();
  QList<QLineEdit*> numbers;
  for (QLineEdit* edit : view ? view->findChildren<QLineEdit*>("invoiceNumber") : numbers) {
    if (edit->isVisible()) {
      numbers << edit;
    }
  }
  return n >= 0 && n < numbers.size() ? numbers[n] : nullptr;
}

void typeDrugNumber(const QString& rest) {
  const int n = rest.section(' ', 0, 0).toInt();
  const QString digits = rest.section(' ', 1);
  e2e::whenReady([n] { return drugNumberField(n) != nullptr; },
                 [n, digits] {
                   drugTypeInto(drugNumberField(n), digits);
                   report("typed number " + QString::number(n));
                 },
                 [rest] { report("no number " + rest.section(' ', 0, 0)); });
}

void chooseDrugItem(const QString& rest) {
  InvoiceRowView* row = drugRowAt(rest.section(' ', 0, 0));
  drugChooseIn(row ? row->itemMenu() : nullptr, rest.section(' ', 1), "item");
}

void chooseDrugAlternative(const QString& rest) {
  InvoiceRowView* row = drugRowAt(rest.section(' ', 0, 0));
  drugChooseIn(row ? row->alternativeMenu() : nullptr, rest.section(' ', 1), "alternative");
}

void typeDrugQty(const QString& rest) {
  InvoiceRowView* row = drugRowAt(rest.section(' ', 0, 0));
  auto* edit = row ? row->findChild<QLineEdit*>("qty") : nullptr;
  if (!edit) {
    report("no qty " + rest.section(' ', 0, 0));
    return;
  }
  drugTypeInto(edit, rest.section(' ', 1));
  report("typed qty " + rest.section(' ', 0, 0));
}

void reportDrugBounce(const QString& index) {
  InvoiceRowView* row = drugRowAt(index);
  auto* edit = row ? row->findChild<QLineEdit*>("bounce") : nullptr;
  report("drugbounce " + index + (edit ? " = " + edit->text() : QStringLiteral(" none")));
}

// Notes every showing of the upload progress, wherever it is.
class DrugProgressWatch : public QObject {
 public:
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("uploadProgress")) {
      seen = true;
    }
    return false;
  }
};

DrugProgressWatch& drugProgressWatch() {
  static DrugProgressWatch* watch = [] {
    auto* made = new DrugProgressWatch;
    made->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(made);
    return made;
  }();
  return *watch;
}

void reportDrugProgress(const QString&) {
  DrugProgressWatch& watch = drugProgressWatch();
  report(watch.seen ? QStringLiteral("drugprogress seen") : QStringLiteral("drugprogress unseen"));
  watch.seen = false;
}

void reportDrugOpened(const QString&) {
  report("drugopened " + FileOpener::recorded().join(" | "));
}

void pressDrugWidget(const QString& name) {
  QWidget* named = e2e::findVisible<QWidget>(name);
  QWidget* window = named ? named->window() : nullptr;
  const QPoint place = named ? named->mapTo(window, named->rect().center()) : QPoint();
  QWidget* hit = window ? window->childAt(place) : nullptr;
  if (!hit) {
    report("drugpress " + name + " on nothing");
    return;
  }
  // Taken before the click, which may end the widget.
  const QString hitName = hit->objectName();
  e2e::clickAt(hit, hit->mapFrom(window, place));
  report("drugpress " + name + " on " + hitName);
}

void reportDrugInsert(const QString&) {
  DrugStoreFormView* view = drugForm();
  BusyButton* button = view ? view->insertButton()->button() : nullptr;
  if (!button) {
    report("druginsert none");
    return;
  }
  report("druginsert " + button->look().text + " | " +
         (button->isDisabledAction() ? QStringLiteral("disabled") : QStringLiteral("enabled")));
}

}  // namespace

const e2e::Commands drugStoreCommands{
    {"drugtiles", &reportDrugTiles},
    {"drugpictures", &answerDrugPictures},
    {"drugnumber", &typeDrugNumber},
    {"drugitem", &chooseDrugItem},
    {"drugalternative", &chooseDrugAlternative},
    {"drugqty", &typeDrugQty},
    {"drugbounce", &reportDrugBounce},
    {"drugprogress", &reportDrugProgress},
    {"drugopened", &reportDrugOpened},
    {"drugpress", &pressDrugWidget},
    {"druginsert", &reportDrugInsert},
};
