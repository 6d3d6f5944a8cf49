// Shared by the stand-in libraries of the host tests: settings from the
// environment and one log file that every stand-in appends to, line by line.
// Each line is "<module> <event> key=value ...". Main thread only.
#pragma once

#include <windows.h>

#include <string>

namespace stand_in {

// The environment variable `name`, as UTF-8; `fallback` when it is not set.
std::string Setting(const wchar_t* name, const std::string& fallback);

// Appends `module` + " " + `text` as one line to the file named by STAND_IN_LOG.
void Log(const char* module, const std::string& text);

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);

// Lower-case hexadecimal of each byte, for texts that may be empty or hold
// spaces.
std::string Hex(const std::string& bytes);
std::string Pointer(const void* pointer);
std::string RectText(const RECT& rect);

}  // namespace stand_in
