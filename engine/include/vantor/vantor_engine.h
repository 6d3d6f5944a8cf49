// The UI engine's C interface, as the host programs use it.
//
// One operation for each engine operation of the host program: create a view
// controller of a size from a project, get its engine and view, the view's
// native window, offer a top-level window message, request a callback on the
// next frame, force a redraw, reload the system fonts, query a monitor's DPI,
// get a plug-in registrar by name, release the controller. The Linux launcher
// uses the same operations and one more, VantorEngineRunLoop.
//
// Threading: every function must be called on the thread that created the
// first view controller (the process's main thread). Callbacks are delivered
// on that thread.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(VANTOR_ENGINE_BUILD)
#define VANTOR_ENGINE_EXPORT __declspec(dllexport)
#else
#define VANTOR_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define VANTOR_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VantorEngineOpaque* VantorEngineRef;
typedef struct VantorViewControllerOpaque* VantorViewControllerRef;
typedef struct VantorViewOpaque* VantorViewRef;
typedef struct VantorPluginRegistrarOpaque* VantorPluginRegistrarRef;

// A native window: an HWND on Windows; on Linux the QWidget* of the view.
typedef void* VantorNativeWindow;
// A native monitor: an HMONITOR on Windows; on Linux a QScreen* (NULL: primary).
typedef void* VantorNativeMonitor;

// The engine project. Every path is absolute and UTF-8; the engine copies what
// it needs, so the strings only have to live for the duration of the call.
typedef struct {
  size_t struct_size;            // sizeof(VantorProjectProperties)
  const char* assets_path;       // the "vantor_assets" folder
  const char* icu_data_path;     // the ICU data file (optional on Linux)
  const char* app_library_path;  // the application library, loaded by this path
  const char* entrypoint;        // NULL: the library's default entry, "app_main"
  int entrypoint_argc;
  const char* const* entrypoint_argv;  // UTF-8
} VantorProjectProperties;

typedef void (*VantorNextFrameCallback)(void* user_data);

// Creates an engine from the project and a view of width x height physical
// pixels. Returns NULL when the engine cannot be created; a controller whose
// view is NULL when the view cannot be.
VANTOR_ENGINE_EXPORT VantorViewControllerRef
VantorViewControllerCreate(int width, int height, const VantorProjectProperties* project);

// Shuts the engine down and releases the controller, its engine and its view.
VANTOR_ENGINE_EXPORT void VantorViewControllerDestroy(VantorViewControllerRef controller);

// Owned by the controller; NULL when absent.
VANTOR_ENGINE_EXPORT VantorEngineRef
VantorViewControllerGetEngine(VantorViewControllerRef controller);
VANTOR_ENGINE_EXPORT VantorViewRef VantorViewControllerGetView(VantorViewControllerRef controller);

// Asks for a new frame even when nothing changed.
VANTOR_ENGINE_EXPORT void VantorViewControllerForceRedraw(VantorViewControllerRef controller);

// Offers a top-level window message to the engine. Returns true, with *result
// set, when the engine handled it; false when the host should handle it.
VANTOR_ENGINE_EXPORT bool VantorViewControllerHandleTopLevelWindowProc(
    VantorViewControllerRef controller,
    VantorNativeWindow window,
    uint32_t message,
    uintptr_t wparam,
    intptr_t lparam,
    intptr_t* result);

VANTOR_ENGINE_EXPORT VantorNativeWindow VantorViewGetNativeWindow(VantorViewRef view);

// Calls back once, after the next frame has been rendered (also when that frame
// is the first one and the application is still starting).
VANTOR_ENGINE_EXPORT void VantorEngineSetNextFrameCallback(VantorEngineRef engine,
                                                           VantorNextFrameCallback callback,
                                                           void* user_data);

VANTOR_ENGINE_EXPORT void VantorEngineReloadSystemFonts(VantorEngineRef engine);

// The registrar through which a native plug-in of that name registers itself.
VANTOR_ENGINE_EXPORT VantorPluginRegistrarRef
VantorEngineGetPluginRegistrarForName(VantorEngineRef engine, const char* plugin_name);

VANTOR_ENGINE_EXPORT unsigned int VantorDesktopGetDpiForMonitor(VantorNativeMonitor monitor);

// Re-binds the engine's output streams to the process's current standard
// output and error (after a console was attached).
VANTOR_ENGINE_EXPORT void VantorDesktopResyncOutputStreams(void);

// Linux only: runs the engine's event loop until the last window closes
// (returns 0) or the application's start-up fails (returns 1, with the reason
// on standard error).
VANTOR_ENGINE_EXPORT int VantorEngineRunLoop(VantorEngineRef engine);

#ifdef __cplusplus
}
#endif
