/*
 * Runs a copy of the current program on POSIX systems, with its standard input and output joined
 * to the parent by pipes. The process id, pipe ends and exit status live in a private structure,
 * which keeps system types out of the header. Killing and waiting both look at whether the child
 * was already collected.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "child_process.h"

extern char** environ;

namespace vesko::test {

struct ChildProcess::Impl {
  pid_t pid = -1;
  // -1 marks an end that is not open, which the destructor then leaves alone.
  int toChild = -1;
  int fromChild = -1;
  bool waited = false;
  int status = 0;
};

ChildProcess::ChildProcess(const std::vector<std::string>& args) : impl_(std::make_unique<Impl>()) {
  int in[2];
  int out[2];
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
  argv.push_back(nullptr);
  int rc = ::posix_spawn(&impl_->pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  // The parent gives up its copies of the child's ends next; holding out[1] would keep readLine
  // from ever seeing the end of the output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  impl_->toChild = in[1];
  impl_->fromChild = out[0];
  if (rc != 0) {
    impl_->waited = true;
    throw std::runtime_error("posix_spawn failed");
  }
}

ChildProcess::~ChildProcess() {
  if (!impl_->waited) {
    kill();
    wait();
  }
  if (impl_->toChild >= 0) {
    ::close(impl_->toChild);
  }
  if (impl_->fromChild >= 0) {
    ::close(impl_->fromChild);
  }
}

bool ChildProcess::readLine(std::string& line) {
  for (;;) {
    // One read may bring several lines or part of one, so buffered text is used up before reading
    // again.
    if (takeLine(pending_, line)) {
      return true;
    }
    char buf[4096];
    ssize_t n = ::read(impl_->fromChild, buf, sizeof buf);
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
  ssize_t ignored = ::write(impl_->toChild, l.data(), l.size());
  (void)ignored;
}

void ChildProcess::kill() {
  // Once collected, the process id may belong to another process, so no signal is sent.
  if (!impl_->waited) {
    ::kill(impl_->pid, SIGKILL);
  }
}

int ChildProcess::wait() {
  if (impl_->waited) {
    return impl_->status;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (::waitpid(impl_->pid, &status, 0) < 0 && errno == EINTR) {
  }
  impl_->waited = true;
  impl_->status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return impl_->status;
}

void pause(std::chrono::microseconds duration) {
  ::usleep(static_cast<useconds_t>(duration.count()));
}

}  // namespace vesko::test

#endif  // _WIN32
