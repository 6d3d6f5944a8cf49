// The application library's entry point, called by the engine.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <iostream>

#include "control/my_service.h"
#include "control/notification_service.h"
#include "model/theme/app_fonts.h"
#include "my_app.h"
#include "services/deployment_settings.h"
#include "state/async.h"
#include "state/fresh_pages.h"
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

// The longest wait for the window's first paint on screen: a window that is
// never exposed gets its fonts and reminders all the same, ahead of the
// splash's own start without a paint, so before any later screen.
constexpr int kLatestAfterFirstFrameMs = 100;

// Runs afterFirstFrame once the first frame is on screen: after the root
// view's first paint while visible (the window's own, not the offscreen frame
// the host shows it with), so that the work does not hold back that paint.
class OnScreenWatch : public QObject {
 public:
  explicit OnScreenWatch(QWidget* view) : QObject(view) {
    view->installEventFilter(this);
    QTimer::singleShot(kLatestAfterFirstFrameMs, this, &OnScreenWatch::run);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, &OnScreenWatch::run);
    }
    return false;
  }

 private:
  void run() {
    if (done_) {
      return;
    }
    done_ = true;
    afterFirstFrame();
    deleteLater();
  }

  bool done_ = false;
};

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
  // The engine draws the first frame within the report or when the host asks
  // for it; what that frame does not need follows once it is on screen.
  start.report(start.engine, 1, nullptr);
  new OnScreenWatch(start.rootView);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int app_main(const VantorAppContext* context) {
  if (!context || context->struct_size < sizeof(VantorAppContext) || !context->root_view ||
      !context->report_started || !QCoreApplication::instance()) {
    return 1;
  }
  keepFreedMemoryForReuse();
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
