/*
 * Opens a console for debugging output and turns UTF-16 text, above all the command line, into
 * UTF-8. Utf16ToUtf8 reports a failure only as an empty string, so its callers cannot tell invalid
 * text from empty text.
 */
#include "utils.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <stdio.h>

#include <iostream>

#include "vantor/vantor_engine.h"

void AttachDebugConsole() {
  if (!::AllocConsole()) {
    return;
  }
  FILE* unused;
  if (freopen_s(&unused, "CONOUT$", "w", stdout)) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&unused, "CONOUT$", "w", stderr)) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  VantorDesktopResyncOutputStreams();
}

std::vector<std::string> CommandLineArgumentsUtf8() {
  int argc;
  // The array and its strings share one block, so the single LocalFree must wait until the loop
  // has converted the last argument.
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr) {
    return {};
  }
  std::vector<std::string> arguments;
  // The first argument is the program itself.
  for (int i = 1; i < argc; i++) {
    arguments.push_back(Utf16ToUtf8(argv[i]));
  }
  ::LocalFree(argv);
  return arguments;
}

std::string Utf16ToUtf8(const wchar_t* utf16_string) {
  if (utf16_string == nullptr) {
    return std::string();
  }
  // A length of -1 makes the count include the terminating zero, hence the minus 1: a lone euro
  // sign measures 4 and leaves 3. A failed call returns 0, which becomes -1 and is caught below.
  int target_length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, -1,
                                            nullptr, 0, nullptr, nullptr) -
                      1;
  if (target_length <= 0) {
    return std::string();
  }
  int input_length = static_cast<int>(wcslen(utf16_string));
  std::string utf8_string(static_cast<size_t>(target_length), '\0');
  int converted_length =
      ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16_string, input_length,
                            utf8_string.data(), target_length, nullptr, nullptr);
  if (converted_length == 0) {
    return std::string();
  }
  return utf8_string;
}
