// bench_vesko: the record store against SQLite (WAL, synchronous off, one transaction per
// batch), LMDB (no sync), LevelDB (no sync, no compression) and std::map, on the same 150-byte
// values in the same temporary folder, and its reading of a map against reading the same bytes
// as a list. Prints each goal as a ratio with PASS or FAIL, then the figures at 1,000,000
// entries, where the goals of the open are judged too.

#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "peers.h"
#include "vesko/binary_reader.h"
#include "vesko/binary_writer.h"
#include "vesko/crc32.h"
#include "vesko/format.h"
#include "vesko/vesko.h"

namespace fs = std::filesystem;

namespace vesko::bench {
namespace {

constexpr std::size_t kValueSize = 150;
constexpr std::size_t kGets = 100'000;

struct Data {
  std::size_t n;
  std::vector<std::uint32_t> keys;
  std::vector<std::string> values;
  std::vector<std::uint32_t> probes;
};

Data makeData(std::size_t n) {
  Data d{n, {}, {}, {}};
  std::mt19937_64 rng(7);
  d.keys.reserve(n);
  d.values.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    d.keys.push_back(static_cast<std::uint32_t>(i));
    std::string v(kValueSize, ' ');
    std::uint64_t bits = rng();
    for (std::size_t k = 0; k < v.size(); ++k) {
      if (k % 8 == 7) {
        bits = rng();
      }
      v[k] = static_cast<char>('!' + (bits >> (8 * (k % 8))) % 90);
    }
    d.values.push_back(std::move(v));
  }
  for (std::size_t i = 0; i < kGets; ++i) {
    d.probes.push_back(static_cast<std::uint32_t>(rng() % n));
  }
  return d;
}

std::string sizeLabel(std::size_t n) {
  return n >= 1'000'000 ? std::to_string(n / 1'000'000) + "M" : std::to_string(n / 1000) + "k";
}

template <class F>
double timed(F&& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The processor time of the process, all its threads, in seconds.
double processSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Times {
  double cpu;
  double wall;
};

template <class F>
Times timedBoth(F&& body) {
  double cpu = processSeconds();
  double wall = timed(std::forward<F>(body));
  return {processSeconds() - cpu, wall};
}

// A folder for one case, emptied before each use.
std::string freshDir(const std::string& root, const std::string& name) {
  std::string dir = root + "/" + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::vector<std::pair<Key, std::string>> entriesOf(const Data& d) {
  std::vector<std::pair<Key, std::string>> entries;
  entries.reserve(d.n);
  for (std::size_t i = 0; i < d.n; ++i) {
    entries.emplace_back(static_cast<std::int64_t>(d.keys[i]), d.values[i]);
  }
  return entries;
}

void writeVeskoBox(const std::string& dir, const Data& d) {
  VeskoImpl engine;
  engine.init(dir);
  engine.openBox<std::string>("bench")->putAll(entriesOf(d));
}

// Reading the box file in large blocks and checking the check sum of every frame: the floor
// under any open that loads the whole file.
std::size_t readAndCheck(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  std::vector<std::uint8_t> buf(1 << 20);
  std::size_t valid = 0;
  std::size_t frames = 0;
  for (;;) {
    ssize_t n = ::read(fd, buf.data() + valid, buf.size() - valid);
    if (n <= 0) {
      break;
    }
    valid += static_cast<std::size_t>(n);
    std::size_t pos = 0;
    while (valid - pos >= 4) {
      std::uint32_t len = format::loadU32(buf.data() + pos);
      if (valid - pos < len) {
        break;
      }
      if (Crc32::compute(buf.data(), pos, len - 4) == format::loadU32(buf.data() + pos + len - 4)) {
        ++frames;
      }
      pos += len;
    }
    std::memmove(buf.data(), buf.data() + pos, valid - pos);
    valid -= pos;
  }
  ::close(fd);
  return frames;
}

void copyFile(const std::string& from, const std::string& to, bool flush) {
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> buf(1 << 20);
  ssize_t n;
  while ((n = ::read(in, buf.data(), buf.size())) > 0) {
    if (::write(out, buf.data(), static_cast<std::size_t>(n)) != n) {
      break;
    }
  }
  if (flush) {
    ::fsync(out);
  }
  ::close(in);
  ::close(out);
}

// A box file of 2n frames in which every other frame has been overwritten by the next.
std::vector<std::uint8_t> halfDeadFile(const Data& d) {
  VeskoImpl registry;
  BinaryWriterImpl writer(registry);
  for (std::size_t i = 0; i < d.n; ++i) {
    writer.writeFrame(Frame(Key(static_cast<std::int64_t>(d.keys[i])), Value(d.values[i])));
    writer.writeFrame(
        Frame(Key(static_cast<std::int64_t>(d.keys[i])), Value(d.values[d.n - 1 - i])));
  }
  auto bytes = writer.toBytes();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::perror("write");
  }
  ::close(fd);
}

using PeerFactory = std::unique_ptr<Peer> (*)();
const std::vector<PeerFactory> kPeers = {makeSqlite, makeLmdb, makeLevelDb};

template <class F>
void add(const std::string& name, int iterations, F body) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [body](benchmark::State& state) mutable {
                                 for (auto _ : state) {
                                   state.SetIterationTime(body());
                                 }
                               })
      ->UseManualTime()
      ->Iterations(iterations)
      ->Unit(benchmark::kMillisecond);
}

// A map of n entries (text keys, integer values) encoded as a value, and the same bytes read as
// a list of its 2n keys and values: only the tag and the count differ.
struct MapAndList {
  std::vector<std::uint8_t> map;
  std::vector<std::uint8_t> list;
};

MapAndList mapAndList(std::size_t n) {
  Map map;
  for (std::size_t i = 0; i < n; ++i) {
    map.set(Value("key-" + std::to_string(i)), Value(static_cast<std::int64_t>(i)));
  }
  VeskoImpl registry;
  BinaryWriterImpl writer(registry);
  writer.write(Value(std::move(map)));
  auto bytes = writer.toBytes();
  MapAndList out{std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {}};
  out.list = out.map;
  out.list[0] = format::kTagList;
  format::storeU32(out.list.data() + 1, static_cast<std::uint32_t>(2 * n));
  return out;
}

// Registers every case for n entries but the opens (see measureOpens), which write the stores
// that the gets read. Data and prepared stores live until the end.
void registerCases(const std::string& root, const std::shared_ptr<Data>& data, int reps) {
  std::size_t n = data->n;
  std::string size = sizeLabel(n);
  std::string puts = sizeLabel(n / 10);
  std::string openDir = root + "/open-" + size;

  // One batch of n entries.
  add("putAll/vesko/" + size, reps, [=]() {
    std::string dir = freshDir(root, "putall");
    VeskoImpl engine;
    engine.init(dir);
    auto box = engine.openBox<std::string>("bench");
    auto entries = entriesOf(*data);
    double t = timed([&] { box->putAll(std::move(entries)); });
    box->close();
    return t;
  });
  for (PeerFactory make : kPeers) {
    add("putAll/" + make()->name() + "/" + size, reps, [=]() {
      std::string dir = freshDir(root, "putall");
      auto peer = make();
      peer->open(dir);
      double t = timed([&] { peer->putAll(data->keys, data->values); });
      peer->close();
      return t;
    });
  }

  // n / 10 single puts, each its own batch.
  std::size_t m = n / 10;
  add("puts/vesko/" + puts, reps, [=]() {
    std::string dir = freshDir(root, "puts");
    VeskoImpl engine;
    engine.init(dir);
    auto box = engine.openBox<std::string>("bench");
    double t = timed([&] {
      for (std::size_t i = 0; i < m; ++i) {
        box->put(static_cast<std::int64_t>(data->keys[i]), data->values[i]);
      }
    });
    box->close();
    return t;
  });
  for (PeerFactory make : kPeers) {
    add("puts/" + make()->name() + "/" + puts, reps, [=]() {
      std::string dir = freshDir(root, "puts");
      auto peer = make();
      peer->open(dir);
      double t = timed([&] {
        for (std::size_t i = 0; i < m; ++i) {
          peer->put(data->keys[i], data->values[i]);
        }
      });
      peer->close();
      return t;
    });
  }

  // 100,000 random gets.
  add("gets/vesko/" + size, reps,
      [=, engine = std::make_shared<VeskoImpl>(),
       box = std::shared_ptr<BoxImpl<std::string>>()]() mutable {
        if (!box) {
          engine->init(openDir);
          box = engine->openBox<std::string>("bench");
        }
        return timed([&] {
          for (std::uint32_t k : data->probes) {
            auto v = box->get(static_cast<std::int64_t>(k));
            benchmark::DoNotOptimize(v);
          }
        });
      });
  add("gets/std::map/" + size, reps,
      [=, map = std::shared_ptr<std::map<std::int64_t, std::string>>()]() mutable {
        if (!map) {
          map = std::make_shared<std::map<std::int64_t, std::string>>();
          for (std::size_t i = 0; i < data->n; ++i) {
            map->emplace(data->keys[i], data->values[i]);
          }
        }
        return timed([&] {
          for (std::uint32_t k : data->probes) {
            auto it = map->find(k);
            benchmark::DoNotOptimize(it->second.size());
          }
        });
      });
  for (PeerFactory make : kPeers) {
    std::string name = make()->name();
    std::string dir = root + "/open-" + name + "-" + size;
    add("gets/" + name + "/" + size, reps, [=, peer = std::shared_ptr<Peer>()]() mutable {
      if (!peer) {
        peer = make();
        peer->open(dir);
      }
      return timed([&] {
        for (std::uint32_t k : data->probes) {
          benchmark::DoNotOptimize(peer->get(k));
        }
      });
    });
  }

  // Reading a map, against reading the same bytes as a list.
  auto encoded = std::make_shared<MapAndList>();
  for (bool asMap : {true, false}) {
    add(std::string(asMap ? "read/map/" : "read/list/") + size, reps, [=]() {
      if (encoded->map.empty()) {
        *encoded = mapAndList(n);
      }
      const std::vector<std::uint8_t>& bytes = asMap ? encoded->map : encoded->list;
      VeskoImpl registry;
      BinaryReaderImpl reader(bytes.data(), bytes.size(), registry);
      Value value;
      double t = timed([&] { value = reader.read(); });
      std::size_t got = asMap ? value.as<Map>().size() : value.as<List>().size() / 2;
      if (got != n) {
        std::abort();
      }
      return t;
    });
  }

  // Compacting a box whose frames are half dead, against copying the same file.
  std::string compactDir = root + "/compact-" + size;
  auto file = std::make_shared<std::vector<std::uint8_t>>();
  add("compact/vesko/" + size, reps, [=]() {
    if (file->empty()) {
      fs::create_directories(compactDir);
      *file = halfDeadFile(*data);
    }
    writeBytes(compactDir + "/bench.vesko", *file);
    VeskoImpl engine;
    engine.init(compactDir);
    auto box = engine.openBox<std::string>("bench");
    double t = timed([&] { box->compact(); });
    if (fs::file_size(compactDir + "/bench.vesko") * 2 != file->size()) {
      std::abort();
    }
    box->close();
    return t;
  });
  for (bool flush : {false, true}) {
    add(std::string(flush ? "compact/copy+flush/" : "compact/copy/") + size, reps, [=]() {
      writeBytes(compactDir + "/bench.vesko", *file);
      double t = timed([&] { copyFile(compactDir + "/bench.vesko", compactDir + "/copy", flush); });
      fs::remove(compactDir + "/copy");
      return t;
    });
  }
}

std::map<std::string, double> gSeconds;

// Writes the stores that the opens and the gets read: the box and each peer's store of n
// entries.
void writeStores(const std::string& root, const Data& data) {
  std::string size = sizeLabel(data.n);
  std::string openDir = root + "/open-" + size;
  fs::create_directories(openDir);
  writeVeskoBox(openDir, data);
  for (PeerFactory make : kPeers) {
    std::string dir = root + "/open-" + make()->name() + "-" + size;
    fs::create_directories(dir);
    auto peer = make();
    peer->open(dir);
    peer->putAll(data.keys, data.values);
    peer->close();
    peer->open(dir);  // settles logs into tables
    peer->close();
  }
}

std::vector<char> fileBytes(const std::string& path) {
  std::vector<char> bytes(fs::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
  return bytes;
}

void writeBytes(const std::string& path, const std::vector<char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::abort();
  }
  std::fclose(file);
}

// Flips one byte in the middle of the frame that holds the file's middle byte.
void flipByteOfMiddleFrame(std::vector<char>& bytes) {
  std::size_t at = 0;
  for (;;) {
    const auto length = format::loadU32(reinterpret_cast<const std::uint8_t*>(&bytes[at]));
    if (at + length > bytes.size() / 2) {
      bytes[at + length / 2] ^= 0x20;
      return;
    }
    at += length;
  }
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::size_t mid = times.size() / 2;
  return times.size() % 2 == 1 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
}

// Opening with the whole index loaded, against reading the file and checking its sums and
// against the peers' open and full scan. Timed in rounds, every store once a round one after the
// other, so that a busier spell of a shared machine weighs on all of them alike; each store's
// figure is its median round, in wall time. The processor time of the process is shown beside: on
// a machine with more work than processors, wall time also counts the waits for a processor, and
// a peer's open may wait on its files. Every store is prepared and opened once, untimed, first:
// the figures are of a warm process.
void measureOpens(const std::string& root, const Data& data, int rounds) {
  writeStores(root, data);
  std::string size = sizeLabel(data.n);
  struct Store {
    std::string name;
    std::function<Times()> timeOne;
    std::vector<double> cpu;
    std::vector<double> wall;
  };
  std::vector<Store> stores;

  std::string openDir = root + "/open-" + size;
  auto openVesko = [openDir, n = data.n] {
    VeskoImpl engine;
    engine.init(openDir);
    std::shared_ptr<BoxImpl<std::string>> box;
    Times t = timedBoth([&] { box = engine.openBox<std::string>("bench"); });
    if (box->length() != n) {
      std::abort();
    }
    box->close();
    return t;
  };
  stores.push_back({"vesko", openVesko, {}, {}});
  // The same box with one byte flipped in its middle frame: the open goes on past it, finds
  // the next whole frame and rewrites the file from what it read. The damaged file is put back
  // before each open, untimed.
  const std::string damagedDir = openDir + "-damaged";
  fs::create_directories(damagedDir);
  std::vector<char> damaged = fileBytes(openDir + "/bench.vesko");
  flipByteOfMiddleFrame(damaged);
  stores.push_back({"vesko damaged",
                    [damagedDir, damaged, n = data.n] {
                      writeBytes(damagedDir + "/bench.vesko", damaged);
                      VeskoImpl engine;
                      engine.init(damagedDir);
                      std::shared_ptr<BoxImpl<std::string>> box;
                      Times t = timedBoth([&] { box = engine.openBox<std::string>("bench"); });
                      if (box->length() != n - 1 || box->unreadFrames() != 1) {
                        std::abort();
                      }
                      box->close();
                      return t;
                    },
                    {},
                    {}});
  stores.push_back({"read+crc",
                    [path = openDir + "/bench.vesko"] {
                      return timedBoth([&] { benchmark::DoNotOptimize(readAndCheck(path)); });
                    },
                    {},
                    {}});
  for (PeerFactory make : kPeers) {
    std::string dir = root + "/open-" + make()->name() + "-" + size;
    stores.push_back({make()->name(),
                      [make, dir] {
                        auto peer = make();
                        Times t = timedBoth([&] {
                          peer->open(dir);
                          benchmark::DoNotOptimize(peer->scan());
                        });
                        peer->close();
                        return t;
                      },
                      {},
                      {}});
  }
  for (Store& store : stores) {
    store.timeOne();
  }
  for (int round = 0; round < rounds; ++round) {
    for (Store& store : stores) {
      Times t = store.timeOne();
      store.cpu.push_back(t.cpu);
      store.wall.push_back(t.wall);
    }
  }
  std::printf("\nopen %s, median of %d rounds, ms (processor ms):", size.c_str(), rounds);
  for (Store& store : stores) {
    gSeconds["open/" + store.name + "/" + size] = median(store.wall);
    std::printf(" %s %.2f (%.2f)", store.name.c_str(), median(store.wall) * 1e3,
                median(store.cpu) * 1e3);
  }
  std::printf("\n");
}

class Collector : public benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.iterations > 0) {
        gSeconds[r.run_name.function_name] =
            r.real_accumulated_time / static_cast<double>(r.iterations);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

double sec(const std::string& name) {
  auto it = gSeconds.find(name);
  return it == gSeconds.end() ? 0 : it->second;
}

struct Goal {
  std::string text;
  std::string ours;
  std::string theirs;
  double limit;
  bool atMost;      // ratio ours/theirs must stay at or below the limit (else at or above)
  bool throughput;  // the ratio is of throughputs: theirs/ours in time
  bool everySize;   // judged at 1,000,000 entries too
};

// The goals at n entries; at the main size every goal is judged, at another only those of every
// size, and their lines name the size.
void printGoals(const std::string& title, std::size_t n, bool mainSize) {
  std::string s = sizeLabel(n);
  std::string p = sizeLabel(n / 10);
  const Goal goals[] = {
      {"open, index loaded, vs LevelDB open + full scan", "open/vesko/" + s, "open/LevelDB/" + s,
       1.0, true, false, false},
      {"open, index loaded, vs LMDB open + full scan", "open/vesko/" + s, "open/LMDB/" + s, 1.0,
       true, false, true},
      {"open, index loaded, vs reading the file + check sums", "open/vesko/" + s,
       "open/read+crc/" + s, 2.5, true, false, true},
      {"open of a box with one flipped byte in its middle vs whole", "open/vesko damaged/" + s,
       "open/vesko/" + s, 3.0, true, false, false},
      {"one putAll vs SQLite", "putAll/vesko/" + s, "putAll/SQLite/" + s, 0.5, true, false, false},
      {"single puts (" + p + ") vs LevelDB", "puts/vesko/" + p, "puts/LevelDB/" + p, 1.0, true,
       false, false},
      {"100k random gets vs std::map", "gets/vesko/" + s, "gets/std::map/" + s, 2.0, true, false,
       false},
      {"map read vs the same bytes read as a list", "read/map/" + s, "read/list/" + s, 2.0, true,
       false, false},
      {"compaction throughput vs copying the file + flush", "compact/vesko/" + s,
       "compact/copy+flush/" + s, 0.5, false, true, false},
  };
  std::printf("\n%s\n", title.c_str());
  std::printf("%-56s %10s %10s %7s %8s %s\n", "goal", "vesko ms", "peer ms", "ratio", "goal",
              "result");
  for (const Goal& g : goals) {
    double ours = sec(g.ours);
    double theirs = sec(g.theirs);
    double ratio = g.throughput ? theirs / ours : ours / theirs;
    bool ok = g.atMost ? ratio <= g.limit : ratio >= g.limit;
    bool judged = mainSize || g.everySize;
    std::string text = judged && !mainSize ? g.text + " (" + s + ")" : g.text;
    std::printf("%-56s %10.2f %10.2f %7.2f %s%6.2f %s\n", text.c_str(), ours * 1e3, theirs * 1e3,
                ratio, g.atMost ? "<=" : ">=", g.limit, judged ? (ok ? "PASS" : "FAIL") : "");
  }
  // Compaction flushes its file to the disk before the rename; a copy that does not flush is
  // shown for comparison only.
  std::printf("%-56s %10.2f %10.2f %7.2f %s\n", "(compaction vs copying without flush)",
              sec("compact/vesko/" + s) * 1e3, sec("compact/copy/" + s) * 1e3,
              sec("compact/copy/" + s) / sec("compact/vesko/" + s), "   information");
  std::printf("%-56s", "side by side (ms): store");
  for (const char* store : {"vesko", "SQLite", "LMDB", "LevelDB", "std::map"}) {
    std::printf(" %10s", store);
  }
  std::printf("\n");
  for (std::string op : {"open", "putAll", "puts", "gets"}) {
    std::string label = op == "puts" ? p : s;
    std::printf("%-56s", (op + " " + label).c_str());
    for (const char* store : {"vesko", "SQLite", "LMDB", "LevelDB", "std::map"}) {
      double t = sec(op + "/" + store + "/" + label);
      if (t > 0) {
        std::printf(" %10.2f", t * 1e3);
      } else {
        std::printf(" %10s", "-");
      }
    }
    std::printf("\n");
  }
}

void printCurve(std::size_t small, std::size_t large) {
  std::string a = sizeLabel(small);
  std::string b = sizeLabel(large);
  std::printf("\nper entry (ns)                                          %10s %10s %7s\n",
              a.c_str(), b.c_str(), "growth");
  struct Row {
    const char* text;
    std::string nameA;
    std::string nameB;
    double perA;
    double perB;
  };
  const Row rows[] = {
      {"open (load + index) per entry", "open/vesko/" + a, "open/vesko/" + b,
       static_cast<double>(small), static_cast<double>(large)},
      {"putAll per entry", "putAll/vesko/" + a, "putAll/vesko/" + b, static_cast<double>(small),
       static_cast<double>(large)},
      {"single put", "puts/vesko/" + sizeLabel(small / 10), "puts/vesko/" + sizeLabel(large / 10),
       static_cast<double>(small / 10), static_cast<double>(large / 10)},
      {"random get", "gets/vesko/" + a, "gets/vesko/" + b, kGets, kGets},
      {"random get, std::map", "gets/std::map/" + a, "gets/std::map/" + b, kGets, kGets},
  };
  for (const Row& r : rows) {
    double x = sec(r.nameA) / r.perA * 1e9;
    double y = sec(r.nameB) / r.perB * 1e9;
    std::printf("%-56s %10.1f %10.1f %7.2f\n", r.text, x, y, y / x);
  }
}

}  // namespace
}  // namespace vesko::bench

int main(int argc, char** argv) {
  using namespace vesko::bench;
  // Freed memory stays with the process, for every store alike: the figures are of a warm
  // process and not of how dear fresh pages are on the machine (on a virtual machine a page
  // fault can cost over 10 microseconds).
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  std::printf("allocator: freed memory is kept (warm-process figures)\n");
  std::string pattern = (fs::temp_directory_path() / "bench-vesko-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  std::string root = pattern;
  auto small = std::make_shared<Data>(makeData(100'000));
  auto large = std::make_shared<Data>(makeData(1'000'000));
  // The opens first, before the gets hold the stores open.
  measureOpens(root, *small, 9);
  measureOpens(root, *large, 5);
  registerCases(root, small, 5);
  registerCases(root, large, 1);
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  printGoals("Goals at 100,000 entries of 150-byte values", 100'000, true);
  printGoals("The same figures at 1,000,000 entries (the opens judged)", 1'000'000, false);
  printCurve(100'000, 1'000'000);
  benchmark::Shutdown();
  fs::remove_all(root);
  return 0;
}
