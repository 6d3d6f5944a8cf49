// The roles of child processes: "crash" writes until it is killed, acknowledging each finished
// operation; "hold" keeps a box open until its parent says "close".

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "child_process.h"
#include "crash_ops.h"
#include "vesko/vesko.h"

namespace vesko::test {
namespace {

void say(const std::string& line) {
  std::string l = line + "\n";
  ssize_t ignored = ::write(1, l.data(), l.size());
  (void)ignored;
}

int crash(const std::string& dir, const std::string& mode, std::uint32_t seed) {
  VeskoImpl engine;
  engine.init(dir);
  auto box = engine.openBox<std::string>("crash");
  for (std::uint32_t i = 0; i < 1000000; ++i) {
    runCrashOp(crashOpAt(mode, seed, i), *box);
    say("ack " + std::to_string(i));
  }
  return 0;
}

int hold(const std::string& dir, const std::string& name) {
  VeskoImpl engine;
  engine.init(dir);
  auto box = engine.openBox<std::string>(name);
  box->put("from", "child");
  say("ready");
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "close") {
      box->close();
      say("closed");
      return 0;
    }
  }
  return 0;
}

}  // namespace

int runChild(int argc, char** argv) {
  std::string role = argc > 0 ? argv[0] : "";
  if (role == "crash" && argc == 4) {
    return crash(argv[1], argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])));
  }
  if (role == "hold" && argc == 3) {
    return hold(argv[1], argv[2]);
  }
  std::fprintf(stderr, "unknown child role %s\n", role.c_str());
  return 2;
}

}  // namespace vesko::test
