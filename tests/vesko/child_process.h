#pragma once

// Real child processes for the crash and lock tests: the test program started again with
// kChildFlag, talking to its parent through pipes.

#include <string>
#include <vector>

#include <sys/types.h>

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

  // The next line the child wrote, without its newline; false at the end of its output.
  bool readLine(std::string& line);
  // Sends a line to the child.
  void writeLine(const std::string& line);
  void kill();
  // Waits for the end of the child; its exit status, or -signal.
  int wait();

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
  bool waited_ = false;
  int status_ = 0;
};

}  // namespace vesko::test
