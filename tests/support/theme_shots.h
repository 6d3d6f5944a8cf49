#pragma once

// A picture of a test's window in the light and the dark theme, saved as
// <KESTALON_SCREENSHOT_DIR>/<name>_light.png and _dark.png, for a person to
// look at: the window is drawn in the application's palette of each theme.
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

#include "model/theme/apptheme.h"
#include "state/appearance.h"
#include "wait.h"

// `settle` runs after each switch of theme, before the picture (a scroll to
// the place to show, say). The theme in effect before is restored.
inline void saveThemeShots(QWidget& window,
                           const QString& name,
                           const std::function<void()>& settle = {}) {
  const QString folder = QStringLiteral(KESTALON_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  const bool wasDark = Appearance::instance().isDark();
  waitForAnimations(&window);
  for (const bool dark : {false, true}) {
    Appearance::instance().setDark(dark);
    runFor(30);
    if (settle) {
      settle();
    }
    window.setPalette(AppTheme::current().palette);
    const QPixmap shot = window.grab();
    window.setPalette(QPalette());
    shot.save(QStringLiteral("%1/%2_%3.png").arg(folder, name, dark ? "dark" : "light"));
  }
  Appearance::instance().setDark(wasDark);
  runFor(30);
}
