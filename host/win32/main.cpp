#include <windows.h>

#include <objbase.h>

#include <optional>

#include "engine_project.h"
#include "utils.h"
#include "vantor/vantor_engine.h"
#include "vantor_window.h"

int APIENTRY wWinMain(_In_ HINSTANCE instance,
                      _In_opt_ HINSTANCE prev,
                      _In_ wchar_t* command_line,
                      _In_ int show_command) {
  (void)instance;
  (void)prev;
  (void)command_line;
  (void)show_command;

  // Output goes to the console of a parent that has one, or to a new console
  // when a debugger runs the program.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
    AttachDebugConsole();
  }

  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  std::optional<EngineProject> project = EngineProject::FromProgramFolder(L"data");
  if (!project) {
    // Without the program's own path its files cannot be found safely.
    return EXIT_FAILURE;
  }
  project->set_entrypoint_arguments(CommandLineArgumentsUtf8());

  VantorWindow window(*project);
  Win32Window::Point origin(10, 10);
  Win32Window::Size size(1280, 720);
  if (!window.Open(L"Kestalon", origin, size)) {
    return EXIT_FAILURE;
  }
  window.SetQuitWhenClosed(true);

  // GetMessage answers -1 on an error: looping on would never end, and exit
  // code 0 would report the failure as success.
  MSG message;
  BOOL got_message;
  while ((got_message = ::GetMessageW(&message, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }

  ::CoUninitialize();
  return got_message == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
