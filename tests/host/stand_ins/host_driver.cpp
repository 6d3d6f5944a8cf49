// Test driver run under Wine: starts the host program with an exact UTF-16
// command line, in a chosen working folder, with a chosen light-theme
// registry value and its standard output and error sent to files; waits for
// it (bounded) and exits with its exit code. With --resources it prints the
// resources of a program file instead.
//
//   host_driver --exe PATH [--cwd PATH] [--tail UTF16HEX] [--stdout PATH]
//               [--stderr PATH] [--theme absent|dword:N|string:TEXT]
//               [--timeout-ms N]
//   host_driver --resources PATH
//
// Exit codes: the host's, 124 when it had to be stopped, 125 on a driver
// failure.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

namespace {

// Serves both as this driver's exit code and as the code the stopped host is ended with.
constexpr int kTimedOut = 124;
constexpr int kDriverFailure = 125;

// The error number is read here, so call this straight after the failing call; another system call
// in between could replace it. The result is handed back so that a caller can write return
// Fail(...).
int Fail(const wchar_t* what) {
  std::fwprintf(stderr, L"host_driver: %ls failed (error %lu)\n", what, ::GetLastError());
  return kDriverFailure;
}

// "0061002000d83d" and the like: four hexadecimal digits per UTF-16 unit, so
// that unpaired surrogates survive the trip through Wine's argument handling.
bool DecodeUtf16Hex(const std::wstring& hex, std::wstring* text) {
  // An empty string passes and decodes to empty text, which is how a missing --tail gets through.
  if (hex.size() % 4 != 0) {
    return false;
  }
  for (size_t i = 0; i < hex.size(); i += 4) {
    // Each group becomes one unit whatever its value: "00610020d83d" gives 'a', a space and the
    // lone surrogate 0xD83D.
    text->push_back(static_cast<wchar_t>(std::wcstoul(hex.substr(i, 4).c_str(), nullptr, 16)));
  }
  return true;
}

// Writes to the current user's registry, where the change outlives this process. Text with neither
// prefix, "absent" included, removes the value.
bool SetLightTheme(const std::wstring& theme) {
  constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  constexpr wchar_t kValue[] = L"AppsUseLightTheme";
  HKEY key;
  // Creates the key when it is missing and opens it otherwise. The set-value right is enough for
  // the deletion too.
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
    return false;
  }
  LSTATUS status;
  if (theme.rfind(L"dword:", 0) == 0) {
    DWORD number = std::wcstoul(theme.c_str() + 6, nullptr, 10);
    status = ::RegSetValueExW(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                              sizeof(number));
  } else if (theme.rfind(L"string:", 0) == 0) {
    // The stored size is in bytes and includes the terminating null: "string:1" leaves "1", stored
    // as 2 units or 4 bytes.
    std::wstring text = theme.substr(7);
    status = ::RegSetValueExW(key, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  } else {
    status = ::RegDeleteValueW(key, kValue);
    // A value that was already missing is the state asked for, so it counts as success.
    if (status == ERROR_FILE_NOT_FOUND) {
      status = ERROR_SUCCESS;
    }
  }
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

HANDLE OpenOutput(const std::wstring& path) {
  // The handle must be inheritable, or the host could not use it as its standard output or error.
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  if (path.empty()) {
    // With no path given the output is discarded, but the host still gets a valid handle.
    return ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                         nullptr);
  }
  return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Returns an empty string when the file has no version block or the block lacks this name.
std::wstring VersionString(const std::wstring& path, const wchar_t* name) {
  DWORD unused;
  DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &unused);
  std::string block(size, '\0');
  if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
    return L"";
  }
  // Only this one language and code page table is searched; strings stored under another read as
  // empty.
  std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
  wchar_t* value = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return L"";
  }
  // The reported length counts the terminating null, so "1.0" comes back as 4 and 3 characters are
  // kept. The text is copied because the pointer leads into block, which ends with this function.
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

int PrintResources(const std::wstring& path) {
  // Mapped as data only, so none of the program's code runs.
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    return Fail(L"LoadLibraryEx");
  }
  // The icon group lists each picture's size: 6 header bytes, then 14 bytes
  // per picture (width, height, colours, reserved, planes, bits, size, id).
  HRSRC icon_group = ::FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
  if (icon_group != nullptr) {
    auto group =
        static_cast<const unsigned char*>(::LockResource(::LoadResource(module, icon_group)));
    // The count is little-endian at offset 4: bytes 03 00 mean three pictures.
    int count = group[4] | (group[5] << 8);
    for (int i = 0; i < count; i++) {
      const unsigned char* entry = group + 6 + 14 * i;
      // Width and height are single bytes, so 256 is stored as 0. Bytes 0, 0 with a bit count of
      // 32 print as 256x256@32.
      std::printf("icon_101=%dx%d@%d\n", entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256,
                  entry[6] | (entry[7] << 8));
    }
  }

  HRSRC manifest = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (manifest != nullptr) {
    const char* text = static_cast<const char*>(::LockResource(::LoadResource(module, manifest)));
    // The length comes from the resource itself, as its text need not end with a null.
    std::string manifest_text(text, ::SizeofResource(module, manifest));
    for (char& c : manifest_text) {
      // Keeps the manifest on a single output line; a CR LF pair turns into two spaces.
      if (c == '\n' || c == '\r') {
        c = ' ';
      }
    }
    std::printf("manifest=%s\n", manifest_text.c_str());
  }

  DWORD unused;
  DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &unused);
  std::string block(size, '\0');
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_length = 0;
  if (size != 0 && ::GetFileVersionInfoW(path.c_str(), 0, size, block.data()) &&
      ::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_length)) {
    // Each 32-bit half packs two numbers, high word first: 0x00010002 prints as 1.2.
    std::printf("file_version=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16,
                fixed->dwFileVersionMS & 0xffff, fixed->dwFileVersionLS >> 16,
                fixed->dwFileVersionLS & 0xffff);
    std::printf("product_version=%lu.%lu.%lu.%lu\n", fixed->dwProductVersionMS >> 16,
                fixed->dwProductVersionMS & 0xffff, fixed->dwProductVersionLS >> 16,
                fixed->dwProductVersionLS & 0xffff);
  }
  for (const wchar_t* name :
       {L"FileVersion", L"ProductVersion", L"InternalName", L"ProductName", L"OriginalFilename"}) {
    std::printf("%ls=%ls\n", name, VersionString(path, name).c_str());
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::map<std::wstring, std::wstring> options;
  // Arguments are taken in name and value pairs. A last name without a value is dropped, and a
  // repeated name keeps its last value.
  for (int i = 1; i + 1 < argc; i += 2) {
    options[argv[i]] = argv[i + 1];
  }
  if (options.count(L"--resources")) {
    return PrintResources(options[L"--resources"]);
  }

  // Indexing the map with a missing name adds an empty entry, so empty means "not given" here.
  // Options checked with count() must be checked before they are indexed.
  const std::wstring exe = options[L"--exe"];
  std::wstring tail;
  if (exe.empty() || !DecodeUtf16Hex(options[L"--tail"], &tail)) {
    std::fwprintf(stderr, L"host_driver: needs --exe and a valid --tail\n");
    return kDriverFailure;
  }
  // Done before the host starts, so that it finds the value in place from its first moment.
  // Without --theme the registry is left alone.
  if (options.count(L"--theme") && !SetLightTheme(options[L"--theme"])) {
    return Fail(L"setting the light-theme value");
  }

  HANDLE output = OpenOutput(options[L"--stdout"]);
  HANDLE error = OpenOutput(options[L"--stderr"]);
  if (output == INVALID_HANDLE_VALUE || error == INVALID_HANDLE_VALUE) {
    return Fail(L"opening the output files");
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = output;
  startup.hStdError = error;

  // The program path is quoted, but the tail is appended untouched, so its spaces and quotes reach
  // the host exactly as given. No trailing space is added when the tail is empty.
  std::wstring command_line = L"\"" + exe + L"\"" + (tail.empty() ? L"" : L" " + tail);
  const std::wstring cwd = options[L"--cwd"];
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable buffer. Handle inheritance
  // must be on for the output handles to work, and a null folder means the driver's own.
  if (!::CreateProcessW(exe.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        cwd.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
    return Fail(L"CreateProcess");
  }
  ::CloseHandle(output);
  ::CloseHandle(error);

  DWORD timeout_ms = options.count(L"--timeout-ms")
                         ? std::wcstoul(options[L"--timeout-ms"].c_str(), nullptr, 10)
                         : 30000;
  DWORD exit_code;
  if (::WaitForSingleObject(process.hProcess, timeout_ms) != WAIT_OBJECT_0) {
    std::fwprintf(stderr, L"host_driver: the host did not end within %lu ms\n", timeout_ms);
    ::TerminateProcess(process.hProcess, kTimedOut);
    ::WaitForSingleObject(process.hProcess, 5000);
    // Set directly, not read back from the process. The second wait is there because
    // TerminateProcess can return before the process is gone.
    exit_code = kTimedOut;
  } else if (!::GetExitCodeProcess(process.hProcess, &exit_code)) {
    return Fail(L"GetExitCodeProcess");
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(exit_code);
}
