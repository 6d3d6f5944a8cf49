// The driver's verbs for the account screens:
//   open <route>         opens that route on top, by name
//   read <objectName>    a label: its text; another widget: whether it shows
//                        and whether its line edits are empty
// Typing into a field of several boxes (the one-time code) is the core's
// "type". Read values are the screen's own texts, never typed passwords.
#include <QLabel>
#include <QLineEdit>

#include "e2e_driver.h"
#include "state/async.h"
#include "state/navigator.h"

namespace {

void openRoute(const QString& route) {
  if (Navigator* navigator = Navigator::root()) {
    detach(navigator->open(route));
  }
  e2e::report("opened " + route);
}

void readWidget(const QString& name) {
  QWidget* target = e2e::findVisible<QWidget>(name);
  if (!target) {
    e2e::report("read " + name + " hidden");
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(target)) {
    e2e::report("read " + name + " = " + label->text());
    return;
  }
  QList<QLineEdit*> edits = target->findChildren<QLineEdit*>();
  if (auto* edit = qobject_cast<QLineEdit*>(target)) {
    edits << edit;
  }
  bool empty = true;
  for (const QLineEdit* edit : edits) {
    empty = empty && edit->text().isEmpty();
  }
  e2e::report("read " + name + " shown " + (empty ? "empty" : "filled"));
}

}  // namespace

const e2e::Commands accountCommands{{"open", &openRoute}, {"read", &readWidget}};
