/*
 * Runs the message box in a nested event loop, so the caller resumes only once the user or the
 * timer has closed it.
 */
#include "failure_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

void showStartFailure(const QString& text) {
  const QString platform = QGuiApplication::platformName();
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
      platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
    return;
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestalon"), text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // the reason may quote a file or a peer
  bool bounded = false;
  const int closeMs = qEnvironmentVariableIntValue("KESTALON_MESSAGE_BOX_CLOSE_MS", &bounded);
  // An unset or non-numeric setting leaves bounded false and the box waits; 0 closes it at once.
  if (bounded && closeMs >= 0) {
    QTimer::singleShot(closeMs, &box, &QMessageBox::close);
  }
  box.exec();
}
