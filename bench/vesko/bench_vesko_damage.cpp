// bench_vesko_damage: opening a box of records of every kind, lists of numbers of 20 KB to 15 MB
// and random bytes among them (20 MB in all), whole and with damage in one record or two:
// inside a value of each kind, over a length field, over a frame's start (the byte-by-byte
// search through 15 MB of numbers or 4 MB of random bytes). For each damage it prints the clean
// and the damaged open, in wall and in processor time, and the load alone (reading the file
// into an index, the search included) in wall time. Goals, at most 3x the clean one: the
// damaged open's processor time (load, search and the rewrite of the file from what was read),
// and the damaged load's wall time. The damaged open's wall time is shown, not judged: its
// rewrite waits for the disk to take the whole file (flushed before it replaces the old one),
// which a clean open never writes. Last, a record of 8 MB stored 30 times: the box file at its
// fullest within twice its live bytes.

#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../goal_line.h"
#include "large_values.h"
#include "vesko/frame_io.h"
#include "vesko/keystore.h"
#include "vesko/vesko.h"

namespace fs = std::filesystem;

namespace vesko::bench {
namespace {

using test::pictureOf;
using test::randomBytes;

constexpr int kRounds = 5;
constexpr double kGoal = 3.0;

using ByteVec = std::vector<std::uint8_t>;

double processSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall and processor seconds.
struct Times {
  double wall = 0;
  double cpu = 0;
};

template <class F>
Times timed(F&& body) {
  const double cpu = processSeconds();
  const auto start = std::chrono::steady_clock::now();
  body();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          processSeconds() - cpu};
}

// Runs `body` with standard output sent nowhere: the store's recovery notice, once an open.
template <class F>
void quietly(F&& body) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::close(null);
  body();
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(saved);
}

ByteVec readAll(const std::string& path) {
  auto file = FileSystem::native()->open(path, OpenMode::kRead);
  ByteVec bytes(static_cast<std::size_t>(file->length()));
  file->readAt(0, bytes.data(), bytes.size());
  return bytes;
}

void writeAll(const std::string& path, const ByteVec& bytes) {
  auto file = FileSystem::native()->open(path, OpenMode::kTruncate);
  writeFully(*file, 0, bytes.data(), bytes.size());
}

// Where one record's frame lies.
struct Placed {
  std::string key;
  std::size_t start = 0;
  std::size_t end = 0;
};

// Writes the box and gives where each record's frame lies.
std::vector<Placed> writeBox(const std::string& dir) {
  std::mt19937 random(7);
  const std::vector<std::pair<std::string, Value>> values = {
      {"null", Value()},
      {"integer", Value(std::int64_t{1} << 40)},
      {"double", Value(2.5)},
      {"boolean", Value(true)},
      {"text", Value(std::string(100 * 1024, 'n'))},
      {"numbers of 20 KB", Value(pictureOf(20 * 1024 / 8, random))},
      {"doubles", Value(DoubleList(4096, 0.5))},
      {"booleans", Value(BoolList(1000, true))},
      {"texts", Value(StringList(200, "item"))},
      {"map", Value(Map{{"text", "a"}, {"isChecked", true}})},
      {"list", Value(List{1, "two", Value(), Bytes{3}})},
      {"numbers of 1 MB", Value(pictureOf((1 << 20) / 8, random))},
      {"random bytes of 4 MB", Value(randomBytes(4 << 20, random))},
      {"date-time", Value(DateTime(1700000000000, true))},
      {"numbers of 15 MB", Value(pictureOf(15 * (1 << 20) / 8, random))},
      {"big integer", Value(BigInt::parse("123456789012345678901234567890"))},
      {"random bytes of 64 KB", Value(randomBytes(64 * 1024, random))},
      {"last text", Value("last")},
  };
  VeskoImpl engine;
  engine.init(dir);
  auto box = engine.openBox<Value>("mixed");
  std::vector<Placed> records;
  const std::string path = dir + "/mixed.vesko";
  for (const auto& [key, value] : values) {
    Placed r{key, fs::file_size(path), 0};
    box->put(key, value);
    r.end = fs::file_size(path);
    records.push_back(r);
  }
  box->close();
  return records;
}

// Opens the box in `dir` (whose file is put back from `bytes` first, untimed) and gives the
// seconds the open took; aborts when it did not read what it should.
Times timedOpen(const std::string& dir,
                const ByteVec& bytes,
                std::size_t records,
                std::size_t unread) {
  writeAll(dir + "/mixed.vesko", bytes);
  VeskoImpl engine;
  engine.init(dir);
  std::shared_ptr<BoxImpl<Value>> box;
  Times times;
  quietly([&] { times = timed([&] { box = engine.openBox<Value>("mixed"); }); });
  if (box->length() != records - unread || box->unreadFrames() != unread) {
    std::fprintf(stderr, "the open read %zu records, %zu frames unread\n", box->length(),
                 box->unreadFrames());
    std::abort();
  }
  box->close();
  return times;
}

// Only the reading of the file into an index, without the rewrite that follows damage.
Times timedLoad(const std::string& path, VeskoImpl& registry) {
  auto file = FileSystem::native()->open(path, OpenMode::kRead);
  Keystore keystore(nullptr, nullptr);
  return timed([&] { FrameIoHelper::framesFromFile(*file, keystore, registry, &registry); });
}

// The median of the wall or the processor times.
double median(const std::vector<Times>& times, double Times::*of) {
  std::vector<double> seconds;
  for (const Times& t : times) {
    seconds.push_back(t.*of);
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

}  // namespace
}  // namespace vesko::bench

int main() {
  using namespace vesko;
  using namespace vesko::bench;
  // Freed memory stays with the process, for the clean and the damaged open alike.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  std::string root = (fs::temp_directory_path() / "bench-vesko-damage-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::vector<Placed> records = writeBox(root);
  const ByteVec whole = readAll(root + "/mixed.vesko");
  auto at = [&](const std::string& key) {
    return *std::find_if(records.begin(), records.end(),
                         [&](const Placed& r) { return r.key == key; });
  };
  auto flipMiddle = [](ByteVec& b, const Placed& r) {
    std::mt19937 random(static_cast<unsigned>(r.start));
    const std::size_t from = (r.start + r.end) / 2 - 32;
    for (std::size_t i = from; i < from + 64; ++i) {
      b[i] ^= static_cast<std::uint8_t>(random() | 1);
    }
  };
  auto fillStart = [](ByteVec& b, const Placed& r) {
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(r.start), 64, 0xFF);
  };
  const struct {
    std::string damage;
    std::function<void(ByteVec&)> apply;
    std::size_t unread;
  } cases[] = {
      {"64 bytes inside the numbers of 15 MB",
       [&](ByteVec& b) { flipMiddle(b, at("numbers of 15 MB")); }, 1},
      {"64 bytes inside the numbers of 1 MB",
       [&](ByteVec& b) { flipMiddle(b, at("numbers of 1 MB")); }, 1},
      {"64 bytes inside the numbers of 20 KB",
       [&](ByteVec& b) { flipMiddle(b, at("numbers of 20 KB")); }, 1},
      {"64 bytes inside the random bytes of 4 MB",
       [&](ByteVec& b) { flipMiddle(b, at("random bytes of 4 MB")); }, 1},
      {"64 bytes inside the text", [&](ByteVec& b) { flipMiddle(b, at("text")); }, 1},
      {"64 bytes inside the texts", [&](ByteVec& b) { flipMiddle(b, at("texts")); }, 1},
      {"the length field of the numbers of 15 MB",
       [&](ByteVec& b) { b[at("numbers of 15 MB").start + 1] ^= 0x5A; }, 1},
      {"64 bytes over the start of the numbers of 15 MB",
       [&](ByteVec& b) { fillStart(b, at("numbers of 15 MB")); }, 1},
      {"64 bytes over the start of the random bytes of 4 MB",
       [&](ByteVec& b) { fillStart(b, at("random bytes of 4 MB")); }, 1},
      {"64 bytes over the start of the numbers of 1 MB and of 15 MB",
       [&](ByteVec& b) {
         fillStart(b, at("numbers of 1 MB"));
         fillStart(b, at("numbers of 15 MB"));
       },
       2},
  };
  const std::string cleanDir = root + "/clean";
  const std::string damagedDir = root + "/damaged";
  fs::create_directories(cleanDir);
  fs::create_directories(damagedDir);
  VeskoImpl registry;
  bool pass = true;
  std::printf("%-56s %15s %15s %5s %5s %9s %9s %5s\n", "damage", "clean ms", "damaged ms", "wall",
              "cpu", "load ms", "damaged", "ratio");
  for (const auto& c : cases) {
    ByteVec damaged = whole;
    c.apply(damaged);
    writeAll(damagedDir + "/loaded.vesko", damaged);
    std::vector<Times> clean, broken, cleanLoad, brokenLoad;
    // Once untimed, then in rounds, the clean and the damaged one after the other, so that a
    // busier spell of a shared machine weighs on both alike.
    timedOpen(cleanDir, whole, records.size(), 0);
    timedOpen(damagedDir, damaged, records.size(), c.unread);
    for (int round = 0; round < kRounds; ++round) {
      clean.push_back(timedOpen(cleanDir, whole, records.size(), 0));
      broken.push_back(timedOpen(damagedDir, damaged, records.size(), c.unread));
      cleanLoad.push_back(timedLoad(cleanDir + "/mixed.vesko", registry));
      brokenLoad.push_back(timedLoad(damagedDir + "/loaded.vesko", registry));
    }
    const double wallRatio = median(broken, &Times::wall) / median(clean, &Times::wall);
    const double cpuRatio = median(broken, &Times::cpu) / median(clean, &Times::cpu);
    const double loadRatio = median(brokenLoad, &Times::wall) / median(cleanLoad, &Times::wall);
    std::printf(
        "%-56s %7.1f (%5.1f) %7.1f (%5.1f) %5.2f %5.2f %9.1f %9.1f %5.2f\n", c.damage.c_str(),
        median(clean, &Times::wall) * 1e3, median(clean, &Times::cpu) * 1e3,
        median(broken, &Times::wall) * 1e3, median(broken, &Times::cpu) * 1e3, wallRatio, cpuRatio,
        median(cleanLoad, &Times::wall) * 1e3, median(brokenLoad, &Times::wall) * 1e3, loadRatio);
    pass = ::bench::printRatioGoal("damaged open vs clean, processor time: " + c.damage, cpuRatio,
                                   kGoal) &&
           pass;
    pass = ::bench::printRatioGoal("damaged load vs clean, wall time: " + c.damage, loadRatio,
                                   kGoal) &&
           pass;
  }
  // A note with a large photo stored whole at every keystroke: the box file against its live
  // bytes, at its fullest.
  {
    const std::string dir = root + "/rewritten";
    fs::create_directories(dir);
    VeskoImpl engine;
    engine.init(dir);
    auto box = engine.openBox<Value>("photo");
    std::mt19937 random(11);
    const Value photo(pictureOf((8 << 20) / 8, random));
    std::uintmax_t fullest = 0;
    std::uint64_t live = 0;
    for (int keystroke = 0; keystroke < 30; ++keystroke) {
      box->put("note", List{Value("title " + std::to_string(keystroke)), photo});
      fullest = std::max(fullest, fs::file_size(dir + "/photo.vesko"));
      live = box->keystore().liveBytes();
    }
    std::printf("a record of %.1f MB stored 30 times: box file at most %.1f MB, %.2f x live\n",
                static_cast<double>(live) / (1 << 20), static_cast<double>(fullest) / (1 << 20),
                static_cast<double>(fullest) / static_cast<double>(live));
    pass = ::bench::printRatioGoal(
               "box file at its fullest vs live bytes, a large record stored "
               "again and again",
               static_cast<double>(fullest) / static_cast<double>(live), 2.0) &&
           pass;
  }
  std::printf("box of %zu records, %.1f MB\n", records.size(),
              static_cast<double>(whole.size()) / (1 << 20));
  fs::remove_all(root);
  return pass ? 0 : 1;
}
