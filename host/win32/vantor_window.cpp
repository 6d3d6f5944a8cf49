/*
 * Hosts the engine's view in the top-level window and ties the view controller's life to it. Open
 * leads to OnOpened, which creates the controller, registers the plug-ins and embeds the view; the
 * first frame then shows the window. While the controller exists it sees each message first, and
 * what it does not handle goes on to the base class.
 */
#include "vantor_window.h"

#include <iostream>

#include "plugin_registrant.h"

VantorWindow::VantorWindow(const EngineProject& project) : project(project) {}

VantorWindow::~VantorWindow() {
  // Released here because the base destructor's Close, which runs later, no longer reaches this
  // class's OnClosing.
  viewController.reset();
}

bool VantorWindow::OnOpened() {
  if (!Win32Window::OnOpened()) {
    return false;
  }

  RECT frame = ClientArea();
  EngineProjectProperties properties(project);
  viewController.reset(VantorViewControllerCreate(frame.right - frame.left,
                                                  frame.bottom - frame.top, properties.get()));
  VantorEngineRef engine =
      viewController ? VantorViewControllerGetEngine(viewController.get()) : nullptr;
  VantorViewRef view = viewController ? VantorViewControllerGetView(viewController.get()) : nullptr;
  if (view == nullptr) {
    std::cerr << "Failed to create view controller." << std::endl;
  }
  if (engine == nullptr || view == nullptr) {
    return false;
  }

  RegisterPluginsWithEngine(engine);
  SetContent(static_cast<HWND>(VantorViewGetNativeWindow(view)));

  // The window stays hidden until the engine has drawn its first frame.
  VantorEngineSetNextFrameCallback(
      engine, [](void* window) { static_cast<VantorWindow*>(window)->ShowNormal(); }, this);
  // A first frame finished before the callback was set would never call it.
  VantorViewControllerForceRedraw(viewController.get());
  return true;
}

void VantorWindow::OnClosing() {
  // reset empties the pointer before it destroys the controller, so a message arriving meanwhile
  // skips it in HandleMessage. A repeated call finds it empty and does nothing.
  viewController.reset();
  Win32Window::OnClosing();
}

LRESULT VantorWindow::HandleMessage(HWND window,
                                    UINT const message,
                                    WPARAM const wparam,
                                    LPARAM const lparam) noexcept {
  // Null for the messages sent during window creation, before OnOpened has run, and again once
  // closing has begun.
  if (viewController) {
    intptr_t result;
    if (VantorViewControllerHandleTopLevelWindowProc(viewController.get(), window, message, wparam,
                                                     lparam, &result)) {
      return result;
    }
  }

  switch (message) {
    case WM_FONTCHANGE:
      if (viewController) {
        VantorEngineReloadSystemFonts(VantorViewControllerGetEngine(viewController.get()));
      }
      break;
  }

  return Win32Window::HandleMessage(window, message, wparam, lparam);
}
