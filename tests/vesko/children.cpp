// The roles of child processes: "crash" writes until it is killed, acknowledging each finished
// operation; "hold" keeps a box open until its parent says "close"; "exchange" writes or reads
// the boxes that the Linux and the Windows builds exchange.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "child_process.h"
#include "crash_ops.h"
#include "exchange.h"
#include "support.h"
#include "vesko/vesko.h"

namespace vesko::test {
namespace {

// Unbuffered: the parent counts a line as soon as it is said, and a kill may come next.
void say(const std::string& line) {
  std::string l = line + "\n";
  std::fwrite(l.data(), 1, l.size(), stdout);
  std::fflush(stdout);
}

// Writes go out in small pieces (at least this small), with a pause after the first, so that
// most kills cut one short.
constexpr std::size_t kCrashWriteSlice = 32;
constexpr std::chrono::microseconds kCrashWritePause{300};

int crash(const std::string& dir, const std::string& mode, std::uint32_t seed) {
  auto fs = std::make_shared<FaultyFileSystem>();
  fs->sliceWrites(kCrashWriteSlice);
  fs->pauseInWrites(kCrashWritePause);
  VeskoImpl engine;
  engine.init(dir, nullptr, fs);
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
    if (line == "close" || line == "close\r") {
      box->close();
      say("closed");
      return 0;
    }
  }
  return 0;
}

// The boxes for the other build: written, or read and described line by line.
int exchange(const std::string& action, const std::string& dir) {
  if (action == "write") {
    writeExchangeBoxes(dir);
    return 0;
  }
  for (const std::string& line : readExchangeBoxes(dir)) {
    say(line);
  }
  return 0;
}

}  // namespace

bool takeLine(std::string& pending, std::string& line) {
  std::size_t nl = pending.find('\n');
  if (nl == std::string::npos) {
    return false;
  }
  line = pending.substr(0, nl);
  pending.erase(0, nl + 1);
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return true;
}

int runChild(int argc, char** argv) {
  std::string role = argc > 0 ? argv[0] : "";
  if (role == "crash" && argc == 4) {
    return crash(argv[1], argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])));
  }
  if (role == "hold" && argc == 3) {
    return hold(argv[1], argv[2]);
  }
  if (role == "exchange" && argc == 3) {
    return exchange(argv[1], argv[2]);
  }
  std::fprintf(stderr, "unknown child role %s\n", role.c_str());
  return 2;
}

}  // namespace vesko::test
