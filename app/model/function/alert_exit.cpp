/*
 * Asks before quitting, and clears the snackbars when the answer is no.
 */
#include "alert_exit.h"

#include <QCoreApplication>

#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "state/overlay.h"
#include "state/services.h"

void dismissAllSnackbars() {
  OverlayHost& overlay = OverlayHost::instance();
  // Checked anew after each close, so the loop ends only when no snackbar is left.
  while (overlay.hasSnackbar()) {
    overlay.closeCurrent();
  }
}

bool alertExit() {
  dialogWithBtn(
      DialogType::question, QStringLiteral("Are you sure exit from Kestalon !!"),
      QStringLiteral("Yes"),
      [] {
        // The preferences are written now, while the application still runs.
        if (auto service = Services::instance().find<MyService>();
            service && service->sharedPreferences) {
          // Skipped when the service or its preferences are absent; quitting goes ahead either
          // way.
          service->prefs().flush();
        }
        QCoreApplication::quit();
      },
      QStringLiteral("No"), [] { dismissAllSnackbars(); });
  return true;
}
