// The driver's verbs for the keyboard over a dialog (press keys with "key"):
//   dialogfocus     where the keyboard's focus is: "inside <class> <text>" (a
//                   control of the dialog on top, "barrier" for the dialog
//                   itself), "behind <class> <text>", or "none"
//   behindstate     what a key behind the dialog could change: the routes
//                   (bottom first, "dialog" for a dialog), the home tab
//                   selected and the theme
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include "control/home/home_page_con.h"
#include "e2e_driver.h"
#include "state/appearance.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

QString describe(const QWidget* widget) {
  QString text;
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    text = button->text();
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    text = edit->placeholderText();
  }
  const QString name = widget->objectName();
  return QString::fromLatin1(widget->metaObject()->className()) +
         (name.isEmpty() ? QString() : "#" + name) +
         (text.isEmpty() ? QString() : " " + text.simplified());
}

void reportDialogFocus(const QString&) {
  QWidget* window = e2e::mainWindow();
  QWidget* focus = window ? window->focusWidget() : nullptr;
  Navigator* navigator = Navigator::root();
  if (!focus || !navigator) {
    e2e::report("dialogfocus none");
    return;
  }
  QWidget* top = navigator->isDialogOnTop() ? navigator->topPage() : nullptr;
  if (top && focus == top) {
    e2e::report("dialogfocus inside barrier");
  } else if (top && top->isAncestorOf(focus)) {
    e2e::report("dialogfocus inside " + describe(focus));
  } else {
    e2e::report("dialogfocus behind " + describe(focus));
  }
}

void reportBehindState(const QString&) {
  QStringList routes;
  if (Navigator* navigator = Navigator::root()) {
    for (const QString& name : navigator->routeNames()) {
      routes << (name.isEmpty() ? QStringLiteral("dialog") : name);
    }
  }
  const auto home = Services::instance().find<HomePageCon>();
  e2e::report(QStringLiteral("behindstate routes=%1 tab=%2 theme=%3")
                  .arg(routes.join(","), home ? QString::number(home->selectedTab()) : "-",
                       Appearance::instance().isDark() ? "dark" : "light"));
}

}  // namespace

const e2e::Commands dialogKeysCommands{
    {"dialogfocus", &reportDialogFocus},
    {"behindstate", &reportBehindState},
};
