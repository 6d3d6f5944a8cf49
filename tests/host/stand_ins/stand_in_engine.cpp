// A stand-in for the UI engine library (vantor_engine.dll) in the host tests.
//
// Its view is a plain child window. It logs every call of the engine's C
// interface and, once the host has shown its window, runs the steps named in
// STAND_IN_STEPS inside the host process to observe how the host's window
// reacts. Settings (environment):
//   STAND_IN_DPI          the DPI answered for every monitor (default 96)
//   STAND_IN_CREATE       "ok", "no_engine" (create answers NULL) or "no_view"
//   STAND_IN_FIRST_FRAME  "loop": the first frame is drawn from the message
//                         loop; "early": inside create, before any callback
//   STAND_IN_STEPS        comma-separated steps, default "close"
#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "stand_in_log.h"
#include "vantor/vantor_app.h"
#include "vantor/vantor_engine.h"

using stand_in::Log;
using stand_in::Pointer;
using stand_in::RectText;
using stand_in::Setting;

namespace {

constexpr wchar_t kViewClass[] = L"STAND_IN_ENGINE_VIEW";
// Must equal the class name the host registers, as the lookups below go by this name.
constexpr wchar_t kHostWindowClass[] = L"VANTOR_RUNNER_WIN32_WINDOW";
// These two are posted to the view's own window, never to the host's top-level window.
constexpr UINT kDrawFrame = WM_APP + 10;
constexpr UINT kRunSteps = WM_APP + 11;
// The one top-level message this engine handles itself, and its answer.
constexpr UINT kAnsweredMessage = WM_APP + 1;
// In decimal 24301, so the "answered" step logs answered_result=24301 when the host returns the
// engine's answer from its window procedure.
constexpr intptr_t kAnswer = 0x5eed;

void EngineLog(const std::string& text) {
  Log("engine", text);
}

// Looks the module up by an address inside it, since a null name would give the host's program
// instead. The reference count is untouched, so there is nothing to release.
HMODULE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// Searches under the program's module handle, not this library's, because the host registers the
// class for itself.
bool HostClassRegistered() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  return ::GetClassInfoExW(::GetModuleHandleW(nullptr), kHostWindowClass, &info) != 0;
}

// Empty text gives no parts. An empty part in the middle is kept, but a trailing separator adds
// none: "a,,b" gives three parts and "a," one.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) {
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

struct VantorPluginRegistrarOpaque {
  std::string name;
};

struct VantorEngineOpaque {
  // Good for one frame: DrawFrame clears it before calling it.
  VantorNextFrameCallback callback = nullptr;
  void* callback_data = nullptr;
  // Held by pointer so that a registrar handed to the host keeps its address when the vector
  // grows.
  std::vector<std::unique_ptr<VantorPluginRegistrarOpaque>> registrars;
  HMODULE app = nullptr;
};

struct VantorViewOpaque {
  HWND holder = nullptr;  // hidden parent until the host takes the view
  HWND window = nullptr;
  VantorEngineOpaque* engine = nullptr;
  // Counts every drawn frame, also those that find no callback set.
  int frames = 0;
  // Set after the first frame that had a callback, so that later redraws do not run the steps
  // again.
  bool steps_started = false;
};

// Members are destroyed in reverse order, so the view goes before the engine it points to.
struct VantorViewControllerOpaque {
  std::unique_ptr<VantorEngineOpaque> engine;
  std::unique_ptr<VantorViewOpaque> view;
};

namespace {

// Climbs from the view to its outermost parent. Until the host has taken the view that is the
// hidden holder, reported as null, so callers must expect null.
HWND HostWindow(VantorViewOpaque* view) {
  HWND root = ::GetAncestor(view->window, GA_ROOT);
  return root == view->holder ? nullptr : root;
}

void LogGeometry(VantorViewOpaque* view, const char* event) {
  HWND top = HostWindow(view);
  // The content rectangle is fetched in screen coordinates and then mapped into the host's client
  // area, as two points. With the client origin at (108,131), a view at (108,131,908,731) is
  // logged as 0, 0, 800, 600, which compares directly with the client rectangle.
  RECT window_rect{}, client_rect{}, content_rect{};
  ::GetWindowRect(top, &window_rect);
  ::GetClientRect(top, &client_rect);
  ::GetWindowRect(view->window, &content_rect);
  ::MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&content_rect), 2);
  EngineLog(std::string(event) + " window=" + RectText(window_rect) +
            " client=" + RectText(client_rect) + " content=" + RectText(content_rect) +
            " visible=" + std::to_string(::IsWindowVisible(top) ? 1 : 0));
}

void LogWindowClass(HWND top) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  bool found = ::GetClassInfoExW(::GetModuleHandleW(nullptr), kHostWindowClass, &info) != 0;
  // Titles beyond 63 characters are cut in the log.
  wchar_t title[64] = {};
  ::GetWindowTextW(top, title, 64);
  // WS_VISIBLE is masked out because it depends on the moment of the call; the other style bits do
  // not change when the window is shown. The cursor can be compared by handle because system
  // cursors are shared.
  EngineLog("window_class found=" + std::to_string(found ? 1 : 0) + " style=" +
            std::to_string(info.style) + " icon=" + std::to_string(info.hIcon != nullptr ? 1 : 0) +
            " cursor=" + std::to_string(info.hCursor == ::LoadCursorW(nullptr, IDC_ARROW) ? 1 : 0) +
            " background=" + std::to_string(info.hbrBackground != nullptr ? 1 : 0) +
            " menu=" + std::to_string(info.lpszMenuName != nullptr ? 1 : 0) +
            " extra=" + std::to_string(info.cbClsExtra) + "," + std::to_string(info.cbWndExtra) +
            " window_style=" + std::to_string(::GetWindowLongW(top, GWL_STYLE) & ~WS_VISIBLE) +
            " title=" + stand_in::Hex(stand_in::Utf8(title)));
}

// Changes the registry from inside the running host. A kind other than "dword" or "string" removes
// the value.
void SetLightTheme(const std::string& kind, const std::string& value) {
  constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  HKEY key;
  ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
  if (kind == "dword") {
    DWORD number = std::stoul(value);
    ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&number), sizeof(number));
  } else if (kind == "string") {
    std::wstring text = stand_in::Wide(value);
    ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  } else {
    ::RegDeleteValueW(key, L"AppsUseLightTheme");
  }
  ::RegCloseKey(key);
}

// Messages are sent, not posted, so the host has finished handling them when the following log
// line is written. Only WM_CLOSE is posted, which lets this call return before the window starts
// to close.
void RunStep(VantorViewOpaque* view, const std::string& step) {
  HWND top = HostWindow(view);
  std::vector<std::string> parts = Split(step, ':');
  // An empty step splits into no parts; the step itself is then used and ends up logged as
  // unknown.
  const std::string& name = parts.empty() ? step : parts[0];
  EngineLog("step " + step);
  // Takes exactly four numbers, left, top, right and bottom: "dpi_changed:10:20:810:620" suggests
  // an 800 by 600 window. The DPI sent is fixed at 144, which is 150 percent of 96.
  if (name == "dpi_changed" && parts.size() == 5) {
    RECT suggested = {std::stoi(parts[1]), std::stoi(parts[2]), std::stoi(parts[3]),
                      std::stoi(parts[4])};
    ::SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    LogGeometry(view, "after_dpi_changed");
  } else if (name == "activate") {
    ::SetFocus(nullptr);
    // Focus was just taken away, so content=1 in the later line shows that handling WM_ACTIVATE
    // brought it back.
    EngineLog("focus_before_activate content=" +
              std::to_string(::GetFocus() == view->window ? 1 : 0));
    ::SendMessageW(top, WM_ACTIVATE, WA_ACTIVE, 0);
    EngineLog("focus_after_activate content=" +
              std::to_string(::GetFocus() == view->window ? 1 : 0));
  } else if (name == "font_change") {
    ::SendMessageW(top, WM_FONTCHANGE, 0, 0);
    EngineLog("font_change_sent");
  } else if (name == "answered") {
    LRESULT result = ::SendMessageW(top, kAnsweredMessage, 1, 2);
    EngineLog("answered_result=" + std::to_string(result));
  } else if (name == "theme" && parts.size() >= 2) {
    // "theme:dword:0" passes "dword" and "0", while "theme:absent" has no third part and passes an
    // empty value. The registry is changed before the message, so a host that reads it on the
    // message sees the new value.
    SetLightTheme(parts[1], parts.size() > 2 ? parts[2] : "");
    ::SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    EngineLog("theme_change_sent");
  } else if (name == "close") {
    ::PostMessageW(top, WM_CLOSE, 0, 0);
  } else {
    // A known name with the wrong number of parts lands here too.
    EngineLog("unknown_step " + step);
  }
}

// Runs from the message loop, or directly inside create when the first frame is "early".
// Visibility is logged before and after the callback, which shows whether the callback made the
// host's window appear.
void DrawFrame(VantorViewOpaque* view) {
  view->frames++;
  VantorEngineOpaque* engine = view->engine;
  HWND top = HostWindow(view);
  EngineLog("frame n=" + std::to_string(view->frames) +
            " callback=" + (engine->callback ? std::string("set") : std::string("none")) +
            " host_visible=" + std::to_string(top && ::IsWindowVisible(top) ? 1 : 0));
  // An early frame comes before the host has a controller to set a callback through. It is only
  // counted, and the steps wait for a later frame.
  if (engine->callback == nullptr) {
    return;
  }
  if (!view->steps_started) {
    LogGeometry(view, "before_first_callback");
    LogWindowClass(top);
  }
  // Cleared before the call, so that a callback which registers another one does not have it wiped
  // afterwards.
  VantorNextFrameCallback callback = engine->callback;
  engine->callback = nullptr;
  callback(engine->callback_data);
  EngineLog("after_callback host_visible=" + std::to_string(top && ::IsWindowVisible(top) ? 1 : 0));
  if (!view->steps_started) {
    // The steps are posted, not run here, so they begin only after the current frame and its
    // callback are over.
    view->steps_started = true;
    ::PostMessageW(view->window, kRunSteps, 0, 0);
  }
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto view = reinterpret_cast<VantorViewOpaque*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  // The pointer is stored only after the window exists, so messages during creation take the
  // default path. The holder shares this class but never gets a pointer.
  if (view != nullptr && view->window == window) {
    if (message == kDrawFrame) {
      DrawFrame(view);
      return 0;
    }
    if (message == kRunSteps) {
      // All steps run within this one message. A posted close waits for the message loop, so in
      // "close,activate" the activation still comes first.
      for (const std::string& step : Split(Setting(L"STAND_IN_STEPS", "close"), ',')) {
        RunStep(view, step);
      }
      return 0;
    }
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterViewClass() {
  // The static runs the registration once per process, because registering the same class name
  // twice fails. A failure is remembered as well.
  static bool registered = [] {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = ViewProc;
    window_class.hInstance = ThisModule();
    window_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    window_class.lpszClassName = kViewClass;
    return ::RegisterClassW(&window_class) != 0;
  }();
  return registered;
}

// Returns null when the class or either window cannot be made; the controller then has an engine
// but no view.
std::unique_ptr<VantorViewOpaque> CreateView(VantorEngineOpaque* engine, int width, int height) {
  if (!RegisterViewClass()) {
    return nullptr;
  }
  auto view = std::make_unique<VantorViewOpaque>();
  view->engine = engine;
  // A child window needs a parent from the start, so this popup stands in for the host's window.
  // It lacks WS_VISIBLE, which also keeps the child off the screen until it is moved.
  view->holder = ::CreateWindowExW(0, kViewClass, L"", WS_POPUP, 0, 0, width, height, nullptr,
                                   nullptr, ThisModule(), nullptr);
  view->window = ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                   view->holder, nullptr, ThisModule(), nullptr);
  if (view->holder == nullptr || view->window == nullptr) {
    return nullptr;
  }
  ::SetWindowLongPtrW(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
  // Returning moves only the smart pointer; the object stays put, so the address in the window's
  // user data remains right.
  return view;
}

// Called by the application through its context. The engine pointer is logged so it can be matched
// with others, and a null reason is logged as empty text.
void ReportStarted(void* engine, int ok, const char* reason) {
  EngineLog("app_started engine=" + Pointer(engine) + " ok=" + std::to_string(ok) +
            " reason=" + stand_in::Hex(reason ? reason : ""));
}

// Runs the application's entry on the calling thread, to its end, before create goes on. A failed
// load or missing entry is only logged, and the host still gets its controller.
void StartApp(VantorEngineOpaque* engine,
              const VantorProjectProperties* project,
              VantorViewOpaque* view) {
  engine->app = ::LoadLibraryW(stand_in::Wide(project->app_library_path).c_str());
  if (engine->app == nullptr) {
    EngineLog("app_load_failed error=" + std::to_string(::GetLastError()));
    return;
  }
  const char* entry_name = project->entrypoint ? project->entrypoint : VANTOR_APP_DEFAULT_ENTRY;
  auto entry = reinterpret_cast<VantorAppEntry>(
      reinterpret_cast<void*>(::GetProcAddress(engine->app, entry_name)));
  if (entry == nullptr) {
    EngineLog("app_entry_missing");
    return;
  }
  // Lives on this stack frame and borrows the project's pointers, so the application must not keep
  // the context after its entry returns.
  VantorAppContext context{};
  context.struct_size = sizeof(context);
  context.argc = project->entrypoint_argc;
  context.argv = project->entrypoint_argv;
  context.assets_path = project->assets_path;
  context.root_view = view->window;
  context.engine = engine;
  context.report_started = ReportStarted;
  int result = entry(&context);
  EngineLog("app_entry_returned result=" + std::to_string(result));
}

}  // namespace

extern "C" {

// Builds the engine, then the view, then starts the application, and only then draws or posts the
// first frame. "no_engine" returns null, while "no_view" returns a controller whose view is null.
VantorViewControllerRef VantorViewControllerCreate(int width,
                                                   int height,
                                                   const VantorProjectProperties* project) {
  EngineLog("VantorViewControllerCreate width=" + std::to_string(width) +
            " height=" + std::to_string(height) + " struct_size_ok=" +
            std::to_string(project->struct_size == sizeof(VantorProjectProperties) ? 1 : 0) +
            " assets=" + stand_in::Hex(project->assets_path ? project->assets_path : "") +
            " icu=" + stand_in::Hex(project->icu_data_path ? project->icu_data_path : "") +
            " app=" + stand_in::Hex(project->app_library_path ? project->app_library_path : "") +
            " entrypoint=" + (project->entrypoint ? project->entrypoint : "(default)") +
            " argc=" + std::to_string(project->entrypoint_argc));
  std::string create = Setting(L"STAND_IN_CREATE", "ok");
  if (create == "no_engine") {
    return nullptr;
  }
  auto controller = std::make_unique<VantorViewControllerOpaque>();
  controller->engine = std::make_unique<VantorEngineOpaque>();
  if (create != "no_view") {
    controller->view = CreateView(controller->engine.get(), width, height);
    if (controller->view) {
      StartApp(controller->engine.get(), project, controller->view.get());
      if (Setting(L"STAND_IN_FIRST_FRAME", "loop") == "early") {
        DrawFrame(controller->view.get());
      } else {
        ::PostMessageW(controller->view->window, kDrawFrame, 0, 0);
      }
    }
  }
  // Ownership passes to the caller, who gives it back through VantorViewControllerDestroy.
  return controller.release();
}

void VantorViewControllerDestroy(VantorViewControllerRef controller) {
  EngineLog("VantorViewControllerDestroy controller=" + Pointer(controller) +
            " host_class_registered=" + std::to_string(HostClassRegistered() ? 1 : 0));
  // A null controller is logged above and otherwise ignored.
  if (controller == nullptr) {
    return;
  }
  // Both windows are destroyed by name, since a view the host has taken is no longer the holder's
  // child and would not go with it.
  if (controller->view) {
    ::DestroyWindow(controller->view->window);
    ::DestroyWindow(controller->view->holder);
  }
  // Frees the engine, the view and all registrars, so pointers to them obtained earlier are dead
  // from here on.
  delete controller;
}

VantorEngineRef VantorViewControllerGetEngine(VantorViewControllerRef controller) {
  EngineLog("VantorViewControllerGetEngine");
  return controller->engine.get();
}

VantorViewRef VantorViewControllerGetView(VantorViewControllerRef controller) {
  EngineLog("VantorViewControllerGetView");
  // Null when the controller was made without a view, which the caller has to check.
  return controller->view.get();
}

void VantorViewControllerForceRedraw(VantorViewControllerRef controller) {
  // Only posts a frame request, so drawing happens once the message loop runs. The view may be
  // missing, hence the checks.
  HWND top = controller->view ? HostWindow(controller->view.get()) : nullptr;
  EngineLog("VantorViewControllerForceRedraw host_visible=" +
            std::to_string(top && ::IsWindowVisible(top) ? 1 : 0));
  if (controller->view) {
    ::PostMessageW(controller->view->window, kDrawFrame, 0, 0);
  }
}

// The result is written only when true is returned; on false the caller must ignore it and handle
// the message itself. The answered message, WM_APP + 1, appears in the log as 32769.
bool VantorViewControllerHandleTopLevelWindowProc(VantorViewControllerRef controller,
                                                  VantorNativeWindow window,
                                                  uint32_t message,
                                                  uintptr_t wparam,
                                                  intptr_t lparam,
                                                  intptr_t* result) {
  (void)controller;
  (void)window;
  (void)wparam;
  (void)lparam;
  EngineLog("VantorViewControllerHandleTopLevelWindowProc message=" + std::to_string(message));
  if (message == kAnsweredMessage) {
    *result = kAnswer;
    return true;
  }
  return false;
}

VantorNativeWindow VantorViewGetNativeWindow(VantorViewRef view) {
  EngineLog("VantorViewGetNativeWindow");
  return view->window;
}

void VantorEngineSetNextFrameCallback(VantorEngineRef engine,
                                      VantorNextFrameCallback callback,
                                      void* user_data) {
  EngineLog("VantorEngineSetNextFrameCallback");
  // Replaces a callback still waiting and requests no frame by itself. The user data must stay
  // valid until the callback has run.
  engine->callback = callback;
  engine->callback_data = user_data;
}

void VantorEngineReloadSystemFonts(VantorEngineRef engine) {
  (void)engine;
  EngineLog("VantorEngineReloadSystemFonts");
}

VantorPluginRegistrarRef VantorEngineGetPluginRegistrarForName(VantorEngineRef engine,
                                                               const char* plugin_name) {
  // Every call makes a new registrar, even for a repeated name. The engine owns it, so the host
  // must not free it.
  engine->registrars.push_back(std::make_unique<VantorPluginRegistrarOpaque>());
  VantorPluginRegistrarRef registrar = engine->registrars.back().get();
  registrar->name = plugin_name;
  EngineLog("VantorEngineGetPluginRegistrarForName name=" + registrar->name +
            " registrar=" + Pointer(registrar));
  return registrar;
}

unsigned int VantorDesktopGetDpiForMonitor(VantorNativeMonitor monitor) {
  std::string dpi = Setting(L"STAND_IN_DPI", "96");
  EngineLog("VantorDesktopGetDpiForMonitor monitor=" + std::string(monitor ? "set" : "null") +
            " dpi=" + dpi);
  // The setting has to begin with a decimal number, as std::stoul throws on other text. The
  // monitor affects only the log line.
  return static_cast<unsigned int>(std::stoul(dpi));
}

void VantorDesktopResyncOutputStreams(void) {
  EngineLog("VantorDesktopResyncOutputStreams");
}

}  // extern "C"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  (void)instance;
  // At process exit the host's window object is gone; its window class must
  // be too.
  if (reason == DLL_PROCESS_DETACH && reserved != nullptr) {
    // Reached only when the whole process ends; on an unload through FreeLibrary the reserved
    // argument is null and nothing is logged.
    EngineLog("process_detach host_class_registered=" +
              std::to_string(HostClassRegistered() ? 1 : 0));
  }
  return TRUE;
}
