// What the engine hands to the application library's entry point.
//
// The engine loads the application library by its absolute path and calls the
// exported entry (default name "app_main") once, on the UI thread, after the
// UI toolkit is up. The entry builds its root view into `root_view` and starts
// its asynchronous start-up; it returns 0 when that start-up began, non-zero
// when it failed at once. The start-up's end is reported exactly once through
// `report_started`: ok = 1 when the root view runs, ok = 0 with the reason
// otherwise (the engine then ends its loop with a failure).
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VantorAppContext {
  size_t struct_size;  // sizeof(VantorAppContext)
  int argc;
  const char* const* argv;  // the entry-point arguments, UTF-8
  const char* assets_path;  // absolute path of the "vantor_assets" folder
  void* root_view;          // QWidget* that the application's root view fills
  void* engine;             // opaque, handed back to report_started
  void (*report_started)(void* engine, int ok, const char* reason);
} VantorAppContext;

typedef int (*VantorAppEntry)(const VantorAppContext* context);

#define VANTOR_APP_DEFAULT_ENTRY "app_main"

#ifdef __cplusplus
}
#endif
