#include "alert_exit.h"

#include <QCoreApplication>

#include "model/design/dialogs.h"
#include "state/overlay.h"

void dismissAllSnackbars() {
  OverlayHost& overlay = OverlayHost::instance();
  while (overlay.hasSnackbar()) {
    overlay.closeCurrent();
  }
}

bool alertExit() {
  dialogWithBtn(
      DialogType::question, QStringLiteral("Are you sure exit from Kestalon !!"),
      QStringLiteral("Yes"), [] { QCoreApplication::quit(); }, QStringLiteral("No"),
      [] { dismissAllSnackbars(); });
  return true;
}
