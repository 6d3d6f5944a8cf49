/*
 * Creates a top-level window, routes its messages to the owning object and keeps one child filling
 * the client area. CreateWindowW carries the object's pointer to StaticWindowProc, which stores it
 * in the window's user data; later messages go through it to the virtual HandleMessage. Whether
 * the program or the user closes the window, WM_DESTROY clears windowHandle and runs Close. The
 * objects share one class registration, made on demand by Open and dropped by a Close that finds
 * no object alive.
 */
#include "win32_window.h"

#include "resources/resource.h"
#include "system_theme.h"
#include "vantor/vantor_engine.h"

namespace {

constexpr const wchar_t kWindowClassName[] = L"VANTOR_RUNNER_WIN32_WINDOW";

// Program-wide registration state of the window class. Created on first use
// and never destroyed, so windows closed during static destruction still find
// it.
struct WindowClassState {
  bool classRegistered = false;

  static WindowClassState& Get() {
    static WindowClassState* state = new WindowClassState();
    return *state;
  }
};

int Scale(int source, double scale_factor) {
  // The cast drops the fraction: 10 at a factor of 1.25 is 12.5 and becomes 12.
  return static_cast<int>(source * scale_factor);
}

// Scales the non-client area (title bar, borders) with the monitor's DPI on
// systems that offer it; older ones go without.
void EnableFullDpiSupportIfAvailable(HWND window) {
  HMODULE user32_module = ::LoadLibraryA("User32.dll");
  if (user32_module == nullptr) {
    return;
  }
  using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
  // Looked up at run time, because a direct import would keep the program from starting where
  // User32 lacks the function.
  auto enable_non_client_dpi_scaling = reinterpret_cast<EnableNonClientDpiScaling>(
      reinterpret_cast<void*>(::GetProcAddress(user32_module, "EnableNonClientDpiScaling")));
  if (enable_non_client_dpi_scaling != nullptr) {
    enable_non_client_dpi_scaling(window);
  }
  ::FreeLibrary(user32_module);
}

}  // namespace

int Win32Window::liveWindowCount = 0;

Win32Window::Win32Window() {
  ++liveWindowCount;
}

Win32Window::~Win32Window() {
  // Lowered before Close, so that the last object's Close sees 0 and unregisters the class.
  --liveWindowCount;
  Close();
}

bool Win32Window::Open(const std::wstring& title, const Point& origin, const Size& size) {
  // A window still held is destroyed first. This object counts as alive, so the class stays
  // registered for the new window.
  Close();

  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WindowClassState& class_state = WindowClassState::Get();
  if (!class_state.classRegistered) {
    WNDCLASSW window_class{};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = Win32Window::StaticWindowProc;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = instance;
    window_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = nullptr;
    window_class.lpszMenuName = nullptr;
    window_class.lpszClassName = kWindowClassName;
    // A failure leaves the flag false, so the next Open tries again.
    class_state.classRegistered = ::RegisterClassW(&window_class) != 0;
  }

  const POINT target_point = {static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
  HMONITOR monitor = ::MonitorFromPoint(target_point, MONITOR_DEFAULTTONEAREST);
  UINT dpi = VantorDesktopGetDpiForMonitor(monitor);
  // 96 DPI is a scale of 100%: at 144 the factor is 1.5, and a size of 1280 x 720 becomes 1920 x
  // 1080.
  double scale_factor = dpi / 96.0;

  // The last argument comes back in WM_NCCREATE, so windowHandle is already set when this call
  // returns.
  HWND window = ::CreateWindowW(kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                Scale(origin.x, scale_factor), Scale(origin.y, scale_factor),
                                Scale(size.width, scale_factor), Scale(size.height, scale_factor),
                                nullptr, nullptr, instance, this);
  if (window == nullptr) {
    return false;
  }

  ApplySystemTheme(window);
  return OnOpened();
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND const window,
                                               UINT const message,
                                               WPARAM const wparam,
                                               LPARAM const lparam) noexcept {
  // Messages sent earlier than this one find no object in the user data and get the default
  // handling. WM_NCCREATE itself also goes on to DefWindowProcW, whose result lets the creation
  // continue.
  if (message == WM_NCCREATE) {
    auto create_struct = reinterpret_cast<CREATESTRUCT*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
    EnableFullDpiSupportIfAvailable(window);
    auto that = static_cast<Win32Window*>(create_struct->lpCreateParams);
    that->windowHandle = window;
  } else if (Win32Window* that = GetThisFromHandle(window)) {
    return that->HandleMessage(window, message, wparam, lparam);
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window,
                                   UINT const message,
                                   WPARAM const wparam,
                                   LPARAM const lparam) noexcept {
  switch (message) {
    case WM_DESTROY:
      // Cleared first, so that the Close below does not call DestroyWindow on a window already
      // being destroyed.
      windowHandle = nullptr;
      Close();
      if (quitWhenClosed) {
        ::PostQuitMessage(0);
      }
      return 0;

    case WM_DPICHANGED: {
      // The system proposes a rectangle suited to the new DPI; taking it over resizes the window,
      // and the WM_SIZE that follows refits the content.
      auto suggested = reinterpret_cast<const RECT*>(lparam);
      ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE: {
      if (contentHandle != nullptr) {
        RECT frame = ClientArea();
        ::MoveWindow(contentHandle, frame.left, frame.top, frame.right - frame.left,
                     frame.bottom - frame.top, TRUE);
      }
      return 0;
    }

    case WM_ACTIVATE:
      if (contentHandle != nullptr) {
        ::SetFocus(contentHandle);
      }
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      ApplySystemTheme(windowHandle);
      return 0;
  }

  return ::DefWindowProcW(windowHandle, message, wparam, lparam);
}

void Win32Window::Close() {
  // Runs even when no window is open, and twice when Close destroys one: here and again from
  // WM_DESTROY. Overrides must therefore bear repeated calls.
  OnClosing();
  if (windowHandle != nullptr) {
    // Sends WM_DESTROY, whose handler clears the handle and closes again.
    ::DestroyWindow(windowHandle);
    windowHandle = nullptr;
  }
  WindowClassState& class_state = WindowClassState::Get();
  if (liveWindowCount == 0 && class_state.classRegistered) {
    // Fails while a window of the class is still being destroyed; the
    // outer Close of that destruction then unregisters it.
    class_state.classRegistered =
        !::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr));
  }
}

Win32Window* Win32Window::GetThisFromHandle(HWND const window) noexcept {
  return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Win32Window::SetContent(HWND content) {
  contentHandle = content;
  ::SetParent(content, windowHandle);
  // Follows SetParent because MoveWindow takes a child's position relative to its parent's client
  // area.
  RECT frame = ClientArea();
  ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
  ::SetFocus(contentHandle);
}

RECT Win32Window::ClientArea() {
  RECT frame;
  ::GetClientRect(windowHandle, &frame);
  // GetClientRect sets left and top to 0, so right and bottom are the width and height.
  return frame;
}

bool Win32Window::ShowNormal() {
  return ::ShowWindow(windowHandle, SW_SHOWNORMAL);
}

void Win32Window::SetQuitWhenClosed(bool quit_when_closed) {
  // Read when WM_DESTROY arrives, whatever caused it: calling Open again over an open window with
  // this set also posts the quit message.
  quitWhenClosed = quit_when_closed;
}

bool Win32Window::OnOpened() {
  return true;
}

void Win32Window::OnClosing() {}
