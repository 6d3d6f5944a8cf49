/*
 * Starts the running program again as a child and exchanges lines with it over two pipes tied to
 * its standard input and output. Output is gathered in a buffer until a line is whole. Waiting
 * collects the exit status once and remembers it, and the destructor kills and collects a child
 * nobody waited for.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace vesko::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
  int in[2];
  int out[2];
  // Both pipes close on exec, so the child keeps just the copies that dup2 makes as descriptors 0
  // and 1.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> all = {"/proc/self/exe", kChildFlag};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) {
    argv.push_back(a.data());
  }
  // The pointers refer into the strings of `all`, which must not change until the spawn has
  // returned.
  argv.push_back(nullptr);
  int rc = ::posix_spawn(&pid_, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (rc != 0) {
    throw std::runtime_error("posix_spawn failed");
  }
}

ChildProcess::~ChildProcess() {
  if (!waited_) {
    kill();
    wait();
  }
  if (toChild_ >= 0) {
    ::close(toChild_);
  }
  if (fromChild_ >= 0) {
    ::close(fromChild_);
  }
}

bool ChildProcess::readLine(std::string& line) {
  for (;;) {
    std::size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return true;
    }
    char buf[4096];
    ssize_t n = ::read(fromChild_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

void ChildProcess::writeLine(const std::string& line) {
  std::string l = line + "\n";
  ssize_t ignored = ::write(toChild_, l.data(), l.size());
  (void)ignored;
}

void ChildProcess::kill() {
  if (!waited_) {
    ::kill(pid_, SIGKILL);
  }
}

int ChildProcess::wait() {
  if (waited_) {
    return status_;
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
  // An exit code is returned as it is, a signal as its negative: SIGKILL gives -9.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return status_;
}

}  // namespace vesko::test
