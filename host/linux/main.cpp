// The Linux launcher: opens the main window and runs the engine with the
// application library from the bundle's data folder.
#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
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
};

void onFirstFrame(void* data) {
  auto* window = static_cast<Window*>(data);
  window->widget.show();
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

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);

  const std::filesystem::path folder = ownFolder();
  if (folder.empty()) {
    std::cerr << "Cannot find the program's own folder." << std::endl;
    return 1;
  }
  const std::string assets = (folder / "data" / "vantor_assets").string();
  const std::string icu = (folder / "data" / "icudtl.dat").string();
  const std::string library = (folder / "data" / "app.so").string();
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

  VantorEngineSetNextFrameCallback(engine, &onFirstFrame, &window);
  VantorViewControllerForceRedraw(controller);
  const int code = VantorEngineRunLoop(engine);
  VantorViewControllerDestroy(controller);
  return code;
}
