/*
 * Runs this same executable again as a child process, with pipes for its standard input and
 * output, and exchanges text lines with it. The constructor starts the child, readLine gathers the
 * pipe's bytes in pending_ until takeLine finds a whole line there, and kill and wait end the
 * exchange. The killed and waited flags in Impl tie these together: once waited is set, kill does
 * nothing and wait returns the stored status.
 */
#ifdef _WIN32

#include <windows.h>

#include <stdexcept>
#include <thread>

#include "child_process.h"
#include "vesko/file_system.h"

namespace vesko::test {
namespace {

// The exit code a killed child is given; wait() reports it as a negative number.
constexpr UINT kKilledExitCode = 0xDEAD;

// One argument of a command line as the C runtime splits it again: quoted, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& arg) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // For a\"b the one backslash becomes three: two stand for itself and the third escapes the
      // quote.
      out.append(2 * backslashes + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  out.append(2 * backslashes, L'\\');
  out.push_back(L'"');
  return out;
}

}  // namespace

struct ChildProcess::Impl {
  HANDLE process = nullptr;
  HANDLE toChild = nullptr;
  HANDLE fromChild = nullptr;
  bool killed = false;
  bool waited = false;
  int status = 0;
};

ChildProcess::ChildProcess(const std::vector<std::string>& args) : impl_(std::make_unique<Impl>()) {
  // Both ends of each pipe start out inheritable; a child that kept a copy of toChild would hold
  // its own input open after the parent's end closed.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childIn = nullptr;
  HANDLE childOut = nullptr;
  if (!CreatePipe(&childIn, &impl_->toChild, &inheritable, 0) ||
      !CreatePipe(&impl_->fromChild, &childOut, &inheritable, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  // Only the child's ends are inherited.
  SetHandleInformation(impl_->toChild, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(impl_->fromChild, HANDLE_FLAG_INHERIT, 0);

  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring commandLine = quoted(exe) + L" " + quoted(widePath(kChildFlag));
  for (const std::string& arg : args) {
    commandLine += L" " + quoted(widePath(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childIn;
  startup.hStdOutput = childOut;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  BOOL started = CreateProcessW(exe, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                nullptr, &startup, &info);
  // While this process held childOut, the pipe would stay open after the child ended and readLine
  // would block for ever.
  CloseHandle(childIn);
  CloseHandle(childOut);
  if (!started) {
    impl_->waited = true;
    throw std::runtime_error("CreateProcess failed");
  }
  CloseHandle(info.hThread);
  impl_->process = info.hProcess;
}

ChildProcess::~ChildProcess() {
  if (!impl_->waited) {
    // The wait has no time limit, so the child has to be ended first.
    kill();
    wait();
  }
  for (HANDLE h : {impl_->process, impl_->toChild, impl_->fromChild}) {
    if (h != nullptr) {
      CloseHandle(h);
    }
  }
}

bool ChildProcess::readLine(std::string& line) {
  for (;;) {
    if (takeLine(pending_, line)) {
      return true;
    }
    char buf[4096];
    DWORD n = 0;
    if (!ReadFile(impl_->fromChild, buf, sizeof buf, &n, nullptr) || n == 0) {
      // An unfinished last line stays in pending_ and is not returned.
      return false;
    }
    pending_.append(buf, n);
  }
}

void ChildProcess::writeLine(const std::string& line) {
  std::string l = line + "\n";
  DWORD written = 0;
  WriteFile(impl_->toChild, l.data(), static_cast<DWORD>(l.size()), &written, nullptr);
}

void ChildProcess::kill() {
  if (!impl_->waited && !impl_->killed) {
    impl_->killed = TerminateProcess(impl_->process, kKilledExitCode) != 0;
  }
}

int ChildProcess::wait() {
  if (impl_->waited) {
    return impl_->status;
  }
  WaitForSingleObject(impl_->process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(impl_->process, &code);
  impl_->waited = true;
  // A child that ended by itself with 2 before the kill still reports 2; one that the kill ended
  // reports -1.
  impl_->status = impl_->killed && code == kKilledExitCode ? -1 : static_cast<int>(code);
  return impl_->status;
}

void pause(std::chrono::microseconds duration) {
  std::this_thread::sleep_for(duration);
}

}  // namespace vesko::test

#endif  // _WIN32
