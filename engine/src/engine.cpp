#include "engine.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QPixmap>
#include <QTimer>
#include <iostream>

#include "failure_box.h"
#include "vantor/vantor_app.h"

namespace {

void ensureApplication() {
  if (QCoreApplication::instance()) {
    return;
  }
  static int argc = 1;
  static char name[] = "kestalon";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

QString text(const char* utf8) {
  return utf8 ? QString::fromUtf8(utf8) : QString();
}

}  // namespace

Engine::~Engine() {
  delete view_.data();
  // The library stays loaded: objects of the application may outlive the engine
  // until the process ends.
}

bool Engine::start(int width, int height, const VantorProjectProperties& project, QString* error) {
  ensureApplication();
  const QString libraryPath = text(project.app_library_path);
  if (libraryPath.isEmpty() || !QDir::isAbsolutePath(libraryPath)) {
    // A relative path would load whatever library the working folder holds.
    *error = QStringLiteral("The application library path must be absolute: ") + libraryPath;
    return false;
  }
  library_.setFileName(libraryPath);
  if (!library_.load()) {
    *error = QStringLiteral("Cannot load the application library: ") + library_.errorString();
    return false;
  }
  const char* entryName = project.entrypoint ? project.entrypoint : VANTOR_APP_DEFAULT_ENTRY;
  auto entry = reinterpret_cast<VantorAppEntry>(library_.resolve(entryName));
  if (!entry) {
    *error = QStringLiteral("The application library has no entry point ") + text(entryName);
    return false;
  }

  for (int i = 0; i < project.entrypoint_argc; ++i) {
    arguments_.emplace_back(project.entrypoint_argv[i] ? project.entrypoint_argv[i] : "");
  }
  for (const std::string& argument : arguments_) {
    argv_.push_back(argument.c_str());
  }
  argv_.push_back(nullptr);
  assetsPath_ = project.assets_path ? project.assets_path : "";

  auto* view = new QWidget;
  view->resize(width, height);
  view->installEventFilter(this);
  view_ = view;

  VantorAppContext context{};
  context.struct_size = sizeof(context);
  context.argc = static_cast<int>(arguments_.size());
  context.argv = argv_.data();
  context.assets_path = assetsPath_.c_str();
  context.root_view = view;
  context.engine = this;
  context.report_started = &Engine::reportStarted;
  if (entry(&context) != 0 && !failed_) {
    reportStarted(this, 0, "The application's entry point failed.");
  }
  return true;
}

void Engine::reportStarted(void* engine, int ok, const char* reason) {
  auto* self = static_cast<Engine*>(engine);
  if (self->ready_ || self->failed_) {
    return;  // reported once only
  }
  if (!ok) {
    self->failed_ = true;
    self->failure_ = QStringLiteral("The application failed to start: ") +
                     (reason ? QString::fromUtf8(reason) : QStringLiteral("unknown reason"));
    std::cerr << self->failure_.toStdString() << std::endl;
    // Before the loop runs, an exit would also end the failure's message box.
    if (self->looping_) {
      QCoreApplication::exit(1);
    }
    return;
  }
  self->ready_ = true;
  // The first frame is drawn at once, ahead of any work the application has
  // queued; a host that has not asked for it yet asks with forceRedraw.
  if (!self->pending_.empty()) {
    self->renderFrame();
  }
}

void Engine::setNextFrameCallback(VantorNextFrameCallback callback, void* userData) {
  if (callback) {
    pending_.emplace_back(callback, userData);
  }
}

void Engine::forceRedraw() {
  if (!view_) {
    return;
  }
  if (ready_ && !view_->isVisible() && !pending_.empty()) {
    renderFrame();  // the host waits for this frame to show its window
    return;
  }
  view_->update();
  scheduleFrame();
}

void Engine::scheduleFrame() {
  if (!ready_ || frameScheduled_) {
    return;
  }
  frameScheduled_ = true;
  QTimer::singleShot(0, this, [this] { renderFrame(); });
}

void Engine::renderFrame() {
  frameScheduled_ = false;
  if (!view_) {
    return;
  }
  if (view_->isVisible()) {
    view_->repaint();  // the paint itself fires the callbacks
    return;
  }
  // Hidden: draw the frame offscreen so that the host can show its window
  // with the first frame ready.
  view_->ensurePolished();
  if (QLayout* layout = view_->layout()) {
    layout->activate();
  }
  QPixmap frame(view_->size() * view_->devicePixelRatioF());
  frame.setDevicePixelRatio(view_->devicePixelRatioF());
  view_->render(&frame);
  firePending();
}

bool Engine::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Paint && ready_ && !pending_.empty()) {
    // After the paint has finished.
    QTimer::singleShot(0, this, [this] { firePending(); });
  }
  return QObject::eventFilter(watched, event);
}

void Engine::firePending() {
  auto callbacks = std::move(pending_);
  pending_.clear();
  for (const auto& [callback, userData] : callbacks) {
    callback(userData);
  }
}

VantorPluginRegistrarRef Engine::registrar(const char* name) {
  auto& slot = registrars_[name ? name : ""];
  if (!slot) {
    slot = std::make_unique<std::string>(name ? name : "");
  }
  return reinterpret_cast<VantorPluginRegistrarRef>(slot.get());
}

int Engine::runLoop() {
  looping_ = !failed_;
  const int code = failed_ ? 1 : QCoreApplication::exec();
  looping_ = false;
  if (failed_) {
    // Started from the desktop, the program would otherwise end unseen.
    showStartFailure(failure_);
    return 1;
  }
  return code;
}
