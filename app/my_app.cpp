/*
 * Sets the process up and then builds the routed shell: locale, theme and bindings are in place
 * before startWith opens the first screen. startWith comes last, once the navigator has its shell
 * and the shell fills rootView without margins.
 */
#include "my_app.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include "control/my_bindings.h"
#include "model/theme/apptheme.h"
#include "routes.h"
#include "state/app_shell.h"
#include "state/navigator.h"

AppShell* MyApp::run(QWidget* rootView) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  rootView->setWindowTitle(QStringLiteral("Kestalon"));
  // The fonts of later screens follow once the first frame is out (see main.cpp).
  AppTheme::installForFirstFrame();
  MyBindings::dependencies();

  auto* navigator = new Navigator(appRoutes());
  auto* shell = new AppShell(navigator, rootView);
  auto* layout = new QVBoxLayout(rootView);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell);
  navigator->startWith(QStringLiteral("/SplashScreen"));
  return shell;
}
