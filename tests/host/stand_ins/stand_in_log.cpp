/*
 * Turns values into plain text and appends them to a log file named by an environment variable.
 * Log gets the path through Setting, while Utf8 and Wide carry text between UTF-16 for Win32 calls
 * and UTF-8 elsewhere. No handle or path is kept between calls, so each Log opens, writes and
 * closes for itself.
 */
#include "stand_in_log.h"

#include <cstdio>
#include <vector>

namespace stand_in {

std::string Setting(const wchar_t* name, const std::string& fallback) {
  DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (length == 0) {
    return fallback;
  }
  std::wstring value(length, L'\0');
  // The first call counts the terminator and this one does not: for "abc" they return 4 and 3, so
  // the resize drops the extra null. A variable set to nothing gives an empty string, not the
  // fallback.
  length = ::GetEnvironmentVariableW(name, value.data(), length);
  value.resize(length);
  return Utf8(value);
}

void Log(const char* module, const std::string& text) {
  // Read each time: this also runs while the process ends, after statics die.
  const std::wstring path = Wide(Setting(L"STAND_IN_LOG", ""));
  if (path.empty()) {
    return;
  }
  // Append access puts each write at the end of the file, and the sharing flags let other handles
  // read or write it meanwhile.
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return;
  }
  std::string line = std::string(module) + " " + text + "\n";
  DWORD written;
  ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  ::CloseHandle(file);
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) {
    return std::string();
  }
  int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length, nullptr, nullptr);
  return result;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) {
    return std::wstring();
  }
  int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
  return result;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string result;
  // Unsigned, so that a byte such as 0xe9 gives the indexes 14 and 9 and not a negative one.
  for (unsigned char byte : bytes) {
    result += kDigits[byte >> 4];
    result += kDigits[byte & 0xf];
  }
  return result;
}

std::string Pointer(const void* pointer) {
  char text[32];
  std::snprintf(text, sizeof(text), "%p", pointer);
  return text;
}

// Left, top, width and height: edges 10, 20, 110, 70 give "10,20,100,50".
std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right - rect.left) + "," + std::to_string(rect.bottom - rect.top);
}

}  // namespace stand_in
