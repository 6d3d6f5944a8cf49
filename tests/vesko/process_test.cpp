// Real processes: children killed with SIGKILL while they write, and a second process (or
// engine) that finds a box locked.

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "child_process.h"
#include "crash_ops.h"
#include "support.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

CrashModel modelOf(const std::string& dir, std::string* notices = nullptr) {
  VeskoImpl engine;
  engine.init(dir);
  CrashModel model;
  std::string printed = capturedStdout([&] {
    auto box = engine.openBox<std::string>("crash");
    for (const Frame& f : box->keystore().frames()) {
      model[f.key.asInt()] = f.value.as<std::string>();
    }
  });
  if (notices != nullptr) {
    *notices = printed;
  }
  return model;
}

// Each mode's kills must cut at least this many writes short (about half of them do); in the
// shortened runs at least one in six.
constexpr int kMinInterruptedRounds = 3;

int minInterruptedRounds(int rounds) {
  return std::min(kMinInterruptedRounds, std::max(1, rounds / 6));
}

// Runs rounds of a child that writes until it is killed at a random moment, and checks after
// each kill that the box holds every acknowledged write and at most a prefix of the one in
// flight. Each round starts from what the previous one left.
void crashRounds(const std::string& mode, int rounds, std::uint32_t maxAcks) {
  if (crashRoundLimit > 0) {
    rounds = std::min(rounds, crashRoundLimit);
  }
  TempDir dir;
  std::mt19937 rng(std::hash<std::string>{}(mode));
  CrashModel base;
  int interrupted = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(mode + " round " + std::to_string(round));
    auto seed = static_cast<std::uint32_t>(rng());
    std::uint32_t target = 1 + rng() % maxAcks;
    long lastAck = -1;
    {
      ChildProcess child({"crash", dir.path(), mode, std::to_string(seed)});
      std::string line;
      auto note = [&](const std::string& l) {
        if (l.rfind("ack ", 0) == 0) {
          lastAck = std::stol(l.substr(4));
        }
      };
      using Clock = std::chrono::steady_clock;
      std::optional<Clock::time_point> firstAck;
      while (lastAck + 1 < static_cast<long>(target) && child.readLine(line)) {
        note(line);
        if (!firstAck && lastAck >= 0) {
          firstAck = Clock::now();
        }
      }
      // The kill lands at a random moment of the next operation or two: within twice the mean
      // time between acknowledgements, which a sanitizer or a busy machine stretches (a fixed
      // short pause would then always land in the encoding, before the file is written).
      auto window = std::chrono::microseconds(400);
      if (firstAck && lastAck > 0) {
        auto mean =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *firstAck) /
            lastAck;
        window = std::max(window, 2 * mean);
      }
      pause(std::chrono::microseconds(rng() % window.count()));
      child.kill();
      while (child.readLine(line)) {
        note(line);
      }
      ASSERT_LT(child.wait(), 0) << "the child ended by itself";
    }
    CrashModel expected = base;
    for (long i = 0; i <= lastAck; ++i) {
      applyCrashOp(crashOpAt(mode, seed, static_cast<std::uint32_t>(i)), expected, SIZE_MAX);
    }
    bool compacting = fileExists(dir.file("crash.veskoc"));
    std::string notices;
    CrashModel actual = modelOf(dir.path(), &notices);
    interrupted += compacting || !notices.empty();
    CrashOp inFlight = crashOpAt(mode, seed, static_cast<std::uint32_t>(lastAck + 1));
    bool matched = false;
    for (std::size_t prefix = 0; prefix <= inFlight.entries.size() && !matched; ++prefix) {
      CrashModel candidate = expected;
      applyCrashOp(inFlight, candidate, prefix);
      matched = candidate == actual;
    }
    ASSERT_TRUE(matched) << "acknowledged " << lastAck + 1 << " operations; the box holds "
                         << actual.size() << " records, the acknowledged state " << expected.size();
    base = actual;
  }
  // How often a kill left a cut frame or a compaction file behind. Rounds whose kill came between
  // two writes test nothing: when none is interrupted, the test no longer tests crashes.
  ::testing::Test::RecordProperty("interrupted_rounds", interrupted);
  std::printf("%s: %d of %d kills interrupted a file write\n", mode.c_str(), interrupted, rounds);
  EXPECT_GE(interrupted, minInterruptedRounds(rounds))
      << "too few kills landed inside a file write of mode " << mode;
}

TEST(CrashTest, KilledWhilePutting) {
  crashRounds("puts", 40, 400);
}

TEST(CrashTest, KilledWhileWritingBatches) {
  crashRounds("batches", 35, 60);
}

TEST(CrashTest, KilledWhileCompacting) {
  crashRounds("compaction", 35, 300);
}

struct Snapshot {
  std::vector<std::uint8_t> box;
  std::vector<std::uint8_t> compaction;
  bool lock;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot(const TempDir& dir, const std::string& name) {
  return {readFile(dir.file(name + ".vesko")), readFile(dir.file(name + ".veskoc")),
          fileExists(dir.file(name + ".lock"))};
}

// The second owner of a box fails at once with the locking error and changes nothing; not even
// a compaction file that the holder may be writing is touched.
void expectLockedOut(VeskoImpl& engine, const TempDir& dir, const std::string& name) {
  writeFile(dir.file(name + ".veskoc"), {1, 2, 3});
  Snapshot before = snapshot(dir, name);
  EXPECT_THROW(engine.openBox<std::string>(name), FileLockError);
  EXPECT_FALSE(engine.isBoxOpen(name));
  EXPECT_EQ(snapshot(dir, name), before);
  EXPECT_THROW(engine.deleteBoxFromDisk(name), FileLockError);
  EXPECT_EQ(snapshot(dir, name), before);
  EXPECT_TRUE(before.lock);
}

TEST(LockTest, ASecondProcessIsLockedOutUntilTheFirstCloses) {
  TempDir dir;
  ChildProcess child({"hold", dir.path(), "shared"});
  std::string line;
  ASSERT_TRUE(child.readLine(line));
  ASSERT_EQ(line, "ready");
  VeskoImpl engine;
  engine.init(dir.path());
  expectLockedOut(engine, dir, "shared");
  child.writeLine("close");
  ASSERT_TRUE(child.readLine(line));
  EXPECT_EQ(line, "closed");
  EXPECT_EQ(child.wait(), 0);
  auto box = engine.openBox<std::string>("shared");
  EXPECT_EQ(box->get("from"), "child");
}

TEST(LockTest, AKilledHolderLeavesTheBoxToTheNextProcess) {
  TempDir dir;
  {
    ChildProcess child({"hold", dir.path(), "shared"});
    std::string line;
    ASSERT_TRUE(child.readLine(line));
    VeskoImpl engine;
    engine.init(dir.path());
    expectLockedOut(engine, dir, "shared");
    child.kill();
    child.wait();
  }
  EXPECT_TRUE(fileExists(dir.file("shared.lock")));
  VeskoImpl engine;
  engine.init(dir.path());
  auto box = engine.openBox<std::string>("shared");
  EXPECT_EQ(box->get("from"), "child");
  box->close();
  engine.deleteBoxFromDisk("shared");
  EXPECT_FALSE(fileExists(dir.file("shared.vesko")));
  EXPECT_FALSE(fileExists(dir.file("shared.lock")));
}

TEST(LockTest, TwoEnginesInOneProcessExcludeEachOther) {
  TempDir dir;
  VeskoImpl first;
  first.init(dir.path());
  auto box = first.openBox<std::string>("shared");
  box->put("from", "first");
  VeskoImpl second;
  second.init(dir.path());
  expectLockedOut(second, dir, "shared");
  box->close();
  EXPECT_EQ(second.openBox<std::string>("shared")->get("from"), "first");
}

}  // namespace
}  // namespace vesko::test
