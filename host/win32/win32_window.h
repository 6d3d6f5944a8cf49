// A DPI-aware top-level window that owns its window class registration, its
// window handle and one child content window.
//
// Main thread only: the window procedure runs from that thread's message loop.
// The object must outlive its window: the window's user data points to it, and
// the destructor destroys a window that is still open.
#pragma once

#include <windows.h>

#include <string>

class Win32Window {
 public:
  struct Point {
    unsigned int x;
    unsigned int y;
    Point(unsigned int x, unsigned int y) : x(x), y(y) {}
  };

  struct Size {
    unsigned int width;
    unsigned int height;
    Size(unsigned int width, unsigned int height) : width(width), height(height) {}
  };

  Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;
  virtual ~Win32Window();

  // Creates the window, hidden, at `origin` with `size`, both in logical units
  // scaled by the DPI of the monitor nearest to `origin`. False when the window
  // or its content cannot be created.
  bool Open(const std::wstring& title, const Point& origin, const Size& size);

  // Runs the closing hook and destroys the window; unregisters the window class
  // once no Win32Window object is alive.
  void Close();

  // Makes `content` the child that fills the client area and has the focus.
  void SetContent(HWND content);

  RECT ClientArea();

  // Shows the window neither minimised nor maximised; true when it was visible.
  bool ShowNormal();

  // Closing the window then posts the quit message that ends the message loop.
  void SetQuitWhenClosed(bool quit_when_closed);

 protected:
  virtual LRESULT HandleMessage(HWND window,
                                UINT const message,
                                WPARAM const wparam,
                                LPARAM const lparam) noexcept;

  // After the window was created; false makes Open fail.
  virtual bool OnOpened();

  // Before the window is destroyed.
  virtual void OnClosing();

 private:
  static LRESULT CALLBACK StaticWindowProc(HWND const window,
                                           UINT const message,
                                           WPARAM const wparam,
                                           LPARAM const lparam) noexcept;

  static Win32Window* GetThisFromHandle(HWND const window) noexcept;

  // Objects alive; the class is unregistered when this falls to 0.
  static int liveWindowCount;

  bool quitWhenClosed = false;
  HWND windowHandle = nullptr;
  HWND contentHandle = nullptr;
};
