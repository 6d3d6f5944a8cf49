// The engine's C interface over the Qt implementation.
#include "vantor/vantor_engine.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <cstdio>
#include <iostream>

#include "engine.h"
#include "failure_box.h"

// Behind the controller handle, the sole owner of the engine: deleting it runs Engine's
// destructor, which also deletes the view if that still exists.
struct VantorViewControllerOpaque {
  std::unique_ptr<Engine> engine;
};

namespace {

// An engine handle is the Engine pointer itself under another type, so a null handle stays null
// and callers test the result.
Engine* engineOf(VantorEngineRef engine) {
  return reinterpret_cast<Engine*>(engine);
}

}  // namespace

VantorViewControllerRef VantorViewControllerCreate(int width,
                                                   int height,
                                                   const VantorProjectProperties* project) {
  // The size is checked before other fields are read, since a caller built with a shorter struct
  // has no memory behind the later ones; a larger size passes.
  if (!project || project->struct_size < sizeof(VantorProjectProperties)) {
    std::cerr << "The engine project is missing or too old." << std::endl;
    return nullptr;
  }
  auto controller = std::make_unique<VantorViewControllerOpaque>();
  controller->engine = std::make_unique<Engine>();
  QString error;
  // True means only that the library was loaded and its entry called. If the application reports a
  // failed start-up, the controller is still returned and VantorEngineRunLoop delivers the
  // failure.
  if (!controller->engine->start(width, height, *project, &error)) {
    std::cerr << error.toStdString() << std::endl;
    // Engine::start creates the QApplication before anything in it can fail, so the box has one to
    // run on.
    showStartFailure(error);
    return nullptr;
  }
  return controller.release();
}

void VantorViewControllerDestroy(VantorViewControllerRef controller) {
  delete controller;
}

VantorEngineRef VantorViewControllerGetEngine(VantorViewControllerRef controller) {
  return controller ? reinterpret_cast<VantorEngineRef>(controller->engine.get()) : nullptr;
}

VantorViewRef VantorViewControllerGetView(VantorViewControllerRef controller) {
  // The engine tracks its view with a QPointer, so this also gives null once the widget has been
  // destroyed, for instance along with its parent window.
  if (!controller || !controller->engine || !controller->engine->view()) {
    return nullptr;
  }
  return reinterpret_cast<VantorViewRef>(controller->engine->view());
}

void VantorViewControllerForceRedraw(VantorViewControllerRef controller) {
  if (controller && controller->engine) {
    controller->engine->forceRedraw();
  }
}

bool VantorViewControllerHandleTopLevelWindowProc(VantorViewControllerRef,
                                                  VantorNativeWindow,
                                                  uint32_t,
                                                  uintptr_t,
                                                  intptr_t,
                                                  intptr_t*) {
  return false;  // Qt delivers its own window events on Linux
}

VantorNativeWindow VantorViewGetNativeWindow(VantorViewRef view) {
  // Both handles are the same QWidget pointer, which lets the launcher cast the result back and
  // put it in its layout.
  return reinterpret_cast<VantorNativeWindow>(view);
}

void VantorEngineSetNextFrameCallback(VantorEngineRef engine,
                                      VantorNextFrameCallback callback,
                                      void* user_data) {
  if (Engine* e = engineOf(engine)) {
    e->setNextFrameCallback(callback, user_data);
  }
}

void VantorEngineReloadSystemFonts(VantorEngineRef engine) {
  Engine* e = engineOf(engine);
  if (!e || !e->view()) {
    return;
  }
  QEvent change(QEvent::ApplicationFontChange);
  // sendEvent delivers before it returns, so the event can live on the stack and the view has
  // handled the font change before the redraw is requested.
  QCoreApplication::sendEvent(e->view(), &change);
  e->forceRedraw();
}

VantorPluginRegistrarRef VantorEngineGetPluginRegistrarForName(VantorEngineRef engine,
                                                               const char* plugin_name) {
  Engine* e = engineOf(engine);
  return e ? e->registrar(plugin_name) : nullptr;
}

unsigned int VantorDesktopGetDpiForMonitor(VantorNativeMonitor monitor) {
  QScreen* screen = monitor ? static_cast<QScreen*>(monitor) : QGuiApplication::primaryScreen();
  if (!screen) {
    return 96;
  }
  // 96 DPI stands for a scale of 1, so a ratio of 1.5 gives 144.
  return static_cast<unsigned int>(qRound(96.0 * screen->devicePixelRatio()));
}

void VantorDesktopResyncOutputStreams(void) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
}

int VantorEngineRunLoop(VantorEngineRef engine) {
  Engine* e = engineOf(engine);
  // A null engine yields 1, the same code as a failed start-up.
  return e ? e->runLoop() : 1;
}
