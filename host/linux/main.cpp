// The Linux launcher: opens the main window and runs the engine with the
// application library from the bundle's data folder.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibrary>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "vantor/vantor_engine.h"

namespace {

constexpr int kOriginX = 10;
constexpr int kOriginY = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The folder of the program file, whatever the working folder is.
std::filesystem::path ownFolder() {
  std::error_code error;
  const auto program = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

struct Window {
  QWidget widget;
  bool closeAfterFirstFrame = false;
  std::function<void()> afterFirstFrame;
};

void onFirstFrame(void* data) {
  auto* window = static_cast<Window*>(data);
  window->widget.show();
  if (window->afterFirstFrame) {
    window->afterFirstFrame();
  }
  if (window->closeAfterFirstFrame) {
    // Start-up checks: report where the window is, then close it.
    QTimer::singleShot(0, &window->widget, [window] {
      const QRect frame = window->widget.windowHandle() ? window->widget.windowHandle()->geometry()
                                                        : window->widget.geometry();
      std::cout << "first frame: window " << frame.width() << "x" << frame.height() << "+"
                << frame.x() << "+" << frame.y() << std::endl;
      window->widget.close();
    });
  }
}

// The end-to-end tests' driver, when KESTALON_E2E_DRIVER names its library
// (by an absolute path, as the application library is loaded). Loaded after
// the engine, so that it binds to the application library already in the
// process. False when it was named but cannot be started.
bool startTestDriver() {
  const QString path = qEnvironmentVariable("KESTALON_E2E_DRIVER");
  if (path.isEmpty()) {
    return true;
  }
  if (!QDir::isAbsolutePath(path)) {
    std::cerr << "The test driver path must be absolute." << std::endl;
    return false;
  }
  QLibrary driver(path);  // stays loaded until the process ends
  using Start = void (*)();
  auto start = driver.load() ? reinterpret_cast<Start>(driver.resolve("kestalon_e2e_driver_start"))
                             : nullptr;
  if (!start) {
    std::cerr << "Cannot start the test driver: " << driver.errorString().toStdString()
              << std::endl;
    return false;
  }
  start();
  return true;
}

// The fonts, on a thread of their own. Before the window system starts the
// system's font configuration is read and the bundle's font files are added to
// it as the application's own; the application then registers only fonts the
// configuration does not serve. Once the first frame is out, Qt reads the
// configuration into its font database there, ready for the screens after the
// splash (whose first frame draws without it).
class FontWarmUp {
 public:
  explicit FontWarmUp(std::string folder)
      : thread_([this, folder = std::move(folder)] { run(folder); }) {}
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  ~FontWarmUp() { finish(); }

  // Returns once the bundle's fonts are in the configuration.
  void waitConfigured() { configured_.get_future().wait(); }

  // The first frame is out: Qt's font database may be read.
  void readDatabase() { decide(true); }

  // Waits for the thread; before the application object goes, which its last
  // step reads.
  void finish() {
    decide(false);  // when the first frame never came
    if (thread_.joinable()) {
      thread_.join();
    }
  }

 private:
  void decide(bool read) {
    if (!decided_) {
      decided_ = true;
      read_.set_value(read);
    }
  }

  void run(const std::string& folder) {
    FcInit();
    if (!folder.empty()) {
      FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
    }
    configured_.set_value();
    if (read_.get_future().get() && QCoreApplication::instance()) {
      QFontDatabase::families();
    }
  }

  std::promise<void> configured_;
  std::promise<bool> read_;
  bool decided_ = false;  // UI thread only
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = ownFolder();
  const std::string library = (folder / "data" / "app.so").string();
  // Work the first frame waits for is done on threads of its own while the
  // window system starts: loading and relocating the application library (the
  // engine's load then finds it in the process; a library that cannot be
  // loaded is reported by the engine), and the font configuration
  // (FontWarmUp).
  std::thread preload([&folder, &library] {
    if (!folder.empty()) {
      dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);  // stays loaded, as the engine keeps it
    }
  });
  FontWarmUp fonts(folder.empty() ? std::string()
                                  : (folder / "data" / "vantor_assets" / "fonts").string());
  QApplication application(argc, argv);
  fonts.waitConfigured();
  const auto fontsRead = qScopeGuard([&fonts] { fonts.finish(); });
  preload.join();

  if (folder.empty()) {
    std::cerr << "Cannot find the program's own folder." << std::endl;
    return 1;
  }
  const std::string assets = (folder / "data" / "vantor_assets").string();
  const std::string icu = (folder / "data" / "icudtl.dat").string();
  std::vector<const char*> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.push_back(argv[i]);
  }

  VantorProjectProperties project{};
  project.struct_size = sizeof(project);
  project.assets_path = assets.c_str();
  project.icu_data_path = icu.c_str();
  project.app_library_path = library.c_str();
  project.entrypoint_argc = static_cast<int>(arguments.size());
  project.entrypoint_argv = arguments.data();

  Window window;
  window.closeAfterFirstFrame = qEnvironmentVariableIsSet("KESTALON_EXIT_AFTER_FIRST_FRAME");
  window.afterFirstFrame = [&fonts] { fonts.readDatabase(); };
  window.widget.setWindowTitle(QStringLiteral("Kestalon"));
  window.widget.setGeometry(kOriginX, kOriginY, kWidth, kHeight);

  const qreal scale = window.widget.devicePixelRatioF();
  VantorViewControllerRef controller = VantorViewControllerCreate(
      static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale), &project);
  if (!controller) {
    std::cerr << "Failed to create the engine." << std::endl;
    return 1;
  }
  VantorEngineRef engine = VantorViewControllerGetEngine(controller);
  VantorViewRef view = VantorViewControllerGetView(controller);
  if (!engine || !view) {
    std::cerr << "Failed to create view controller." << std::endl;
    VantorViewControllerDestroy(controller);
    return 1;
  }
  auto* content = static_cast<QWidget*>(VantorViewGetNativeWindow(view));
  auto* layout = new QVBoxLayout(&window.widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);

  if (!startTestDriver()) {
    VantorViewControllerDestroy(controller);
    return 1;
  }
  VantorEngineSetNextFrameCallback(engine, &onFirstFrame, &window);
  VantorViewControllerForceRedraw(controller);
  const int code = VantorEngineRunLoop(engine);
  VantorViewControllerDestroy(controller);
  return code;
}
