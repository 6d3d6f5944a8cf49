// The driver's verbs for long choosers:
//   dropopen <field>              opens the drop-down by a press on it, as a user
//                                 does, and once its rows are there prints
//                                 "listed <field> <rows> widgets <count>"
//   dropscroll <field> <fraction> scrolls its open list to that part of its
//                                 length and prints "dropscrolled <field> <first
//                                 row in view> widgets <count>"
//   droprow <field> <row>         presses that row of its open list where it
//                                 shows, scrolling it into view first, and prints
//                                 "droppressed <field> <row>"
//   dropsearch <field> <text>     types the text into its open list's search
//                                 box by key presses and, once the list has
//                                 filtered, prints "dropfound <field> <rows>"
// <count> is the number of widgets of the whole application at that moment.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "e2e_driver.h"
#include "model/design/drop_menu_field.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

namespace chooser_verbs {

constexpr int kSettleMs = 200;

QString widgetCount() {
  return QString::number(QApplication::allWidgets().size());
}

void whenListed(const QPointer<DropMenuField>& field, const QString& name) {
  const auto listed = [field] {
    return field && field->panel() &&
           field->panel()->listState() != DropDownPanel::ListState::loading;
  };
  e2e::whenReady(
      [field, listed] { return !field || listed(); },
      [field, name, listed] {
        if (!listed()) {
          e2e::report("no list " + name);
          return;
        }
        e2e::report(QStringLiteral("listed %1 %2 widgets %3")
                        .arg(name)
                        .arg(field->panel()->model()->rowCount())
                        .arg(widgetCount()));
      },
      [name] { e2e::report("no list " + name); });
}

void openList(const QString& name) {
  QPointer<DropMenuField> field = e2e::findVisible<DropMenuField>(name);
  if (!field) {
    e2e::report("no drop-down " + name);
    return;
  }
  if (field->isOpen()) {
    whenListed(field, name);
    return;
  }
  e2e::press(field, [field, name] { whenListed(field, name); });
}

void scrollList(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const double fraction = rest.section(QLatin1Char(' '), 1).toDouble();
  auto* field = e2e::findVisible<DropMenuField>(name);
  DropDownPanel* panel = field ? field->panel() : nullptr;
  if (!panel) {
    e2e::report("no list " + name);
    return;
  }
  QPointer<QListView> list = panel->listView();
  const auto scroll = [list, fraction] {
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(static_cast<int>(bar->maximum() * fraction));
    list->viewport()->repaint();
  };
  scroll();
  // Rows drawn there may make every row taller, and the list longer: once
  // more to the same part of its new length.
  QTimer::singleShot(kSettleMs, qApp, [list, name, scroll] {
    if (!list) {
      e2e::report("no list " + name);
      return;
    }
    scroll();
    const QModelIndex first = list->indexAt(QPoint(20, 4));
    e2e::report(QStringLiteral("dropscrolled %1 %2 widgets %3")
                    .arg(name, first.data().toString(), widgetCount()));
  });
}

void pressListRow(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString row = rest.section(QLatin1Char(' '), 1, 1);
  auto* field = e2e::findVisible<DropMenuField>(name);
  DropDownPanel* panel = field ? field->panel() : nullptr;
  if (!panel || row.toInt() >= panel->model()->rowCount()) {
    e2e::report("no row " + rest);
    return;
  }
  e2e::pressRow(panel->listView(), row.toInt(),
                [name, row] { e2e::report("droppressed " + name + " " + row); });
}

void whenFiltered(const QPointer<DropDownPanel>& panel, const QString& name, const QString& text) {
  e2e::whenReady(
      [panel, text] { return !panel || panel->model()->filter() == text; },
      [panel, name] {
        if (!panel) {
          e2e::report("no list " + name);
          return;
        }
        e2e::report(QStringLiteral("dropfound %1 %2").arg(name).arg(panel->model()->rowCount()));
      },
      [name] { e2e::report("no list " + name); });
}

void searchList(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString text = rest.section(QLatin1Char(' '), 1);
  auto* field = e2e::findVisible<DropMenuField>(name);
  DropDownPanel* panel = field ? field->panel() : nullptr;
  QLineEdit* box = panel ? panel->searchBox() : nullptr;
  if (!box) {
    e2e::report("no search " + name);
    return;
  }
  box->setFocus();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box, &press);
  }
  whenFiltered(panel, name, text);
}

const e2e::Commands commands{{"dropopen", &openList},
                             {"dropscroll", &scrollList},
                             {"droprow", &pressListRow},
                             {"dropsearch", &searchList}};

}  // namespace chooser_verbs
