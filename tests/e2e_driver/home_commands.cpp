// The driver's verbs for the home screen and the screens it opens:
//   tiles                    the shown tiles: section/title=route (push|replace all)
//   cards                    the shown announcement cards: title: description
//   tap <name or title>      a mouse click on the visible widget of that object
//                            name or "title" property (cards, settings rows), or
//                            the tile of that title
//   choose <field> <text>    opens that drop-down and picks the choice `text`
//   write <field> <text>     replaces a multi-line field's text by key presses
//   key <key>                presses and releases a key (e.g. F5) as the
//                            keyboard would, where the focus is, else on the top
//                            screen
//   pback                    the platform back action (a back gesture or key)
//   visible <name>           whether a widget of that object name shows: yes|no
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>

#include "e2e_driver.h"
#include "model/design/drop_menu_field.h"
#include "state/navigator.h"
#include "view/home/announcement_carousel.h"
#include "widgets/drop_down_model.h"
#include "widgets/drop_down_panel.h"

// QtGui's own step of a key press that tries the shortcuts (as QTest does).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o,
                                               ulong timestamp,
                                               int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text,
                                               bool autorep,
                                               ushort count);

namespace {

// Visible widgets under the window, in creation order, but for those of
// screens on their way out.
QList<QWidget*> visibleWidgets() {
  QList<QWidget*> shown;
  if (QWidget* top = e2e::mainWindow()) {
    for (QWidget* each : top->findChildren<QWidget*>()) {
      if (each->isVisible() && !e2e::onLeavingScreen(each)) {
        shown << each;
      }
    }
  }
  return shown;
}

template <class T>
T* visibleNamed(const QString& name) {
  for (QWidget* each : visibleWidgets()) {
    if (auto* typed = qobject_cast<T*>(each);
        typed && (each->objectName() == name || each->property("title").toString() == name ||
                  each->property("tileTitle").toString() == name)) {
      return typed;
    }
  }
  return nullptr;
}

void listTiles(const QString&) {
  QStringList shown;
  for (QWidget* each : visibleWidgets()) {
    if (each->objectName() == QLatin1String("categoryTile")) {
      shown << QStringLiteral("%1/%2=%3 (%4)")
                   .arg(each->property("section").toString(),
                        each->property("tileTitle").toString(), each->property("route").toString(),
                        each->property("navigation").toString());
    }
  }
  e2e::report("tiles " + shown.join(QStringLiteral(" | ")));
}

void listCards(const QString&) {
  QStringList shown;
  // Every announcement of the carousel counts as shown, not only the pages that have cards.
  for (QWidget* each : visibleWidgets()) {
    if (auto* carousel = qobject_cast<AnnouncementCarousel*>(each)) {
      for (const QVariantMap& row : carousel->rows()) {
        const AnnouncementCard card(row);
        shown << card.property("annTitle").toString() + ": " +
                     card.property("annDescription").toString();
      }
    }
  }
  e2e::report("cards " + shown.join(QStringLiteral(" | ")));
}

// The control may still be on its way in (a tab's page builds and slides): it
// is waited for a while.
void tapWidget(const QString& name) {
  e2e::whenReady(
      [name] { return visibleNamed<QWidget>(name) != nullptr; },
      [name] {
        QWidget* target = visibleNamed<QWidget>(name);
        if (target->objectName() == QLatin1String("categoryTile")) {
          target = target->findChild<QAbstractButton*>();  // the tile's card takes the click
        }
        e2e::press(target, "tapped " + name);
      },
      [name] { e2e::report("no widget " + name); });
}

void chooseItem(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  const QString text = rest.section(QLatin1Char(' '), 1);
  auto* field = visibleNamed<DropMenuField>(name);
  if (!field) {
    e2e::report("no field " + name);
    return;
  }
  e2e::bringIntoView(field);  // a user opens only a field in view
  field->open();
  DropDownPanel* panel = field->panel();
  if (!panel) {
    e2e::report("no list " + name);
    return;
  }
  for (int row = 0; row < panel->model()->rowCount(); ++row) {
    if (panel->model()->index(row).data(Qt::DisplayRole).toString() == text) {
      e2e::pressRow(panel->listView(), row, [text] { e2e::report("chose " + text); });
      return;
    }
  }
  panel->close();
  e2e::report("no choice " + text);
}

void writeText(const QString& rest) {
  const QString name = rest.section(QLatin1Char(' '), 0, 0);
  auto* edit = visibleNamed<QPlainTextEdit>(name);
  if (!edit) {
    e2e::report("no field " + name);
    return;
  }
  edit->setFocus();
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &erase);
  for (const QChar c : rest.section(QLatin1Char(' '), 1)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  }
  e2e::report("wrote into " + name);
}

void pressKey(const QString& name) {
  const QKeySequence sequence(name);
  if (sequence.isEmpty()) {
    e2e::report("no key " + name);
    return;
  }
  const QKeyCombination combination = sequence[0];
  // The window's focus widget, also while the window is not the active one.
  QWidget* window = e2e::mainWindow();
  QWidget* target = window ? window->focusWidget() : nullptr;
  if (!target) {
    Navigator* navigator = Navigator::root();
    target = navigator ? navigator->topPage() : nullptr;
  }
  if (!target) {
    e2e::report("no target for " + name);
    return;
  }
  // As a real key press: shortcuts first, then the focus chain.
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  if (!qt_sendShortcutOverrideEvent(target, press.timestamp(), combination.key(),
                                    combination.keyboardModifiers(), QString(), false, 1)) {
    QCoreApplication::sendEvent(target, &press);
  }
  QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers());
  QCoreApplication::sendEvent(target, &release);
  e2e::report("key " + name);
}

void reportVisible(const QString& name) {
  e2e::report("visible " + name + (visibleNamed<QWidget>(name) ? " yes" : " no"));
}

void platformBack(const QString&) {
  if (Navigator* navigator = Navigator::root()) {
    navigator->platformBack();
  }
  e2e::report("pback");
}

}  // namespace

const e2e::Commands homeCommands{
    {"tiles", &listTiles},       {"cards", &listCards},    {"tap", &tapWidget},
    {"choose", &chooseItem},     {"write", &writeText},    {"key", &pressKey},
    {"visible", &reportVisible}, {"pback", &platformBack},
};
