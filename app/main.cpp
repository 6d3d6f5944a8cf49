// The application library's entry point, called by the engine.
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "control/my_service.h"
#include "control/notification_service.h"
#include "model/theme/app_fonts.h"
#include "my_app.h"
#include "services/deployment_settings.h"
#include "state/async.h"
#include "vantor/vantor_app.h"

namespace {

struct Start {
  QWidget* rootView = nullptr;
  void* engine = nullptr;
  void (*report)(void*, int, const char*) = nullptr;
  QString dataDir;
};

// The fonts of the screens after the splash, and the reminders of an earlier
// run, which may show at once.
void afterFirstFrame() {
  AppFonts::load();
  NotificationService::instance();
}

QCoro::Task<> runMain(Start start) {
  try {
    DeploymentSettings::instance().load(start.dataDir);
    co_await initializeApp();
  } catch (...) {
    // No screen is shown: the reason goes to standard output and the host ends.
    const QByteArray reason = errorText(std::current_exception()).toUtf8();
    std::cout << reason.constData() << std::endl;
    start.report(start.engine, 0, reason.constData());
    co_return;
  }
  MyApp::run(start.rootView);
  // The engine draws the first frame within the report; what that frame does
  // not need follows on the next turn of the event loop.
  start.report(start.engine, 1, nullptr);
  QTimer::singleShot(0, qApp, &afterFirstFrame);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int app_main(const VantorAppContext* context) {
  if (!context || context->struct_size < sizeof(VantorAppContext) || !context->root_view ||
      !context->report_started || !QCoreApplication::instance()) {
    return 1;
  }
  QCoreApplication::setOrganizationName(QStringLiteral("Kestalon"));
  QCoreApplication::setApplicationName(QStringLiteral("kestalon"));
  Start start;
  start.rootView = static_cast<QWidget*>(context->root_view);
  start.engine = context->engine;
  start.report = context->report_started;
  // The assets folder lies in the data folder, beside the deployment settings.
  QDir data(QString::fromUtf8(context->assets_path ? context->assets_path : ""));
  data.cdUp();
  start.dataDir = data.absolutePath();
  detach(runMain(start));
  return 0;
}
