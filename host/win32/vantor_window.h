// The main window: a Win32Window whose content is the UI engine's view.
//
// Owns the engine's view controller from a successful open until the window
// closes (or the object is destroyed). Main thread only; the engine calls back
// on that thread.
#pragma once

#include <memory>

#include "engine_project.h"
#include "vantor/vantor_engine.h"
#include "win32_window.h"

class VantorWindow : public Win32Window {
 public:
  explicit VantorWindow(const EngineProject& project);
  ~VantorWindow() override;

 protected:
  bool OnOpened() override;
  void OnClosing() override;
  LRESULT HandleMessage(HWND window,
                        UINT const message,
                        WPARAM const wparam,
                        LPARAM const lparam) noexcept override;

 private:
  struct ViewControllerDeleter {
    void operator()(VantorViewControllerOpaque* controller) const {
      VantorViewControllerDestroy(controller);
    }
  };
  using ViewController = std::unique_ptr<VantorViewControllerOpaque, ViewControllerDeleter>;

  EngineProject project;
  ViewController viewController;
};
