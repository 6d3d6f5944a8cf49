#pragma once

// Real child processes for the crash and lock tests: the test program started again with
// kChildFlag, talking to its parent through pipes. POSIX and Win32 implementations.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vesko::test {

inline constexpr const char* kChildFlag = "--vesko-child";

// The child's side: dispatches on the role in args[0].
int runChild(int argc, char** argv);

class ChildProcess {
 public:
  // Starts this program as a child with the given arguments after kChildFlag.
  explicit ChildProcess(const std::vector<std::string>& args);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line the child wrote, without its line end; false at the end of its output.
  bool readLine(std::string& line);
  // Sends a line to the child.
  void writeLine(const std::string& line);
  // Ends the child at once (SIGKILL, TerminateProcess).
  void kill();
  // Waits for the end of the child: its exit status, or a negative number when it was killed.
  int wait();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string pending_;
};

// Takes the first whole line (without its line end) out of `pending`; false when there is none.
bool takeLine(std::string& pending, std::string& line);

// Sleeps for about `duration` (the kills of the crash tests land at random moments).
void pause(std::chrono::microseconds duration);

}  // namespace vesko::test
