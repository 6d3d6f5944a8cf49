// Opening box files: clean-up of compaction files, recovery from a damaged end, and sweeps that
// cut a file at every byte and flip every bit.

#include <filesystem>

#include <gtest/gtest.h>

#include "bytes.h"
#include "support.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

using State = std::vector<std::pair<std::string, std::string>>;

std::string describe(const Value& v) {
  if (const auto* p = dynamic_cast<const Person*>(v.recordPtr())) {
    return "Person(" + p->name.value_or("-") + "," + std::to_string(p->age.value_or(-1)) + ")";
  }
  return v.typeName() + ":" + v.toString();
}

State stateOf(const BoxImpl<Value>& box) {
  State s;
  for (const Frame& f : box.keystore().frames()) {
    s.emplace_back(f.key.toString(), describe(f.value));
  }
  return s;
}

class RecoveryTest : public ::testing::Test {
 protected:
  void init(VeskoImpl& e) {
    fs->skipFlushes(true);
    e.init(dir.path(), nullptr, fs);
    e.registerAdapter(std::make_shared<PersonAdapter>());
  }

  // Writes about ten frames of mixed kinds, one per operation, and remembers the frame
  // boundaries and the box's state after each frame.
  void writeSample() {
    VeskoImpl engine;
    init(engine);
    auto box = engine.openBox<Value>("sample");
    std::vector<std::function<void()>> ops = {
        [&] { box->put(0, 42); },
        [&] { box->put("text", "h\xC3\xA9llo"); },
        [&] { box->put(2, 2.5); },
        [&] {
          box->put(3, List{1, "two", Value()});
        },
        [&] {
          box->put("map", Map{{"a", true}, {1, Bytes{9, 8}}});
        },
        [&] { box->put(5, std::make_shared<Person>("Ann", 30)); },
        [&] { box->delete_(2); },
        [&] {
          box->put(0, IntList{7, 8, 9});
        },
        [&] { box->put(8, DateTime(1700000000000, true)); },
        [&] { box->put(9, BigInt::parse("123456789012345678901234567890")); },
    };
    boundaries = {0};
    states = {State()};
    for (auto& op : ops) {
      op();
      boundaries.push_back(std::filesystem::file_size(dir.file("sample.vesko")));
      states.push_back(stateOf(*box));
    }
    box->close();
    original = readFile(dir.file("sample.vesko"));
  }

  // Opens the damaged file and checks that exactly the first `whole` frames load, and that a
  // cut kept the whole file aside first.
  void expectRecovered(const ByteVec& damaged, std::size_t whole, bool damagedTail) {
    const std::string copy = dir.file("sample.vesko.damaged");
    writeFile(dir.file("sample.vesko"), damaged);
    std::filesystem::remove(copy);
    {
      VeskoImpl engine;
      init(engine);
      std::shared_ptr<BoxImpl<Value>> box;
      std::string out = capturedStdout([&] { box = engine.openBox<Value>("sample"); });
      EXPECT_EQ(out, damagedTail ? "Recovering corrupted box.\n" : "");
      EXPECT_EQ(stateOf(*box), states[whole]);
      EXPECT_EQ(std::filesystem::file_size(dir.file("sample.vesko")), boundaries[whole]);
      EXPECT_EQ(box->damagedCopy(), damagedTail ? std::optional<std::string>(copy) : std::nullopt);
      EXPECT_EQ(fileExists(copy), damagedTail);
      if (damagedTail) {
        EXPECT_EQ(readFile(copy), damaged);
      }
      box->put("new", "record");
    }
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    std::string out = capturedStdout([&] { box = engine.openBox<Value>("sample"); });
    EXPECT_EQ(out, "");
    EXPECT_FALSE(box->damagedCopy());
    State expected = states[whole];
    expected.emplace_back("new", "String:record");
    State actual = stateOf(*box);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
  }

  TempDir dir;
  std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
  std::vector<std::uint64_t> boundaries;
  std::vector<State> states;
  ByteVec original;
};

TEST_F(RecoveryTest, CutAtEveryBytePosition) {
  writeSample();
  ASSERT_EQ(boundaries.back(), original.size());
  std::size_t whole = 0;
  for (std::size_t cut = 0; cut < original.size(); ++cut) {
    while (boundaries[whole + 1] <= cut) {
      ++whole;
    }
    SCOPED_TRACE("cut at " + std::to_string(cut));
    expectRecovered(ByteVec(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut)),
                    whole, cut != boundaries[whole]);
    if (HasFailure()) {
      return;
    }
  }
}

TEST_F(RecoveryTest, FlipEveryBit) {
  writeSample();
  std::size_t frame = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    while (boundaries[frame + 1] <= i) {
      ++frame;
    }
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(i) + " bit " + std::to_string(bit));
      ByteVec damaged = original;
      damaged[i] ^= static_cast<std::uint8_t>(1 << bit);
      expectRecovered(damaged, frame, true);
      if (HasFailure()) {
        return;
      }
    }
  }
}

TEST_F(RecoveryTest, ABadCheckSumInTheThirdOfFiveFramesKeepsTwo) {
  ByteVec file;
  std::vector<std::size_t> ends;
  for (std::uint32_t k = 0; k < 5; ++k) {
    ByteVec f = frameOf(intKey(k), {3, 1});
    if (k == 2) {
      f.back() ^= 0x80;
    }
    file.insert(file.end(), f.begin(), f.end());
    ends.push_back(file.size());
  }
  writeFile(dir.file("five.vesko"), file);
  VeskoImpl engine;
  init(engine);
  std::shared_ptr<BoxImpl<Value>> box;
  EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("five"); }),
            "Recovering corrupted box.\n");
  EXPECT_EQ(box->length(), 2u);
  EXPECT_EQ(std::filesystem::file_size(dir.file("five.vesko")), ends[1]);
}

TEST_F(RecoveryTest, ADamagedFrameFirstInTheMiddleOrLastKeepsTheWholeFileAsideBeforeTheCut) {
  ByteVec whole;
  std::vector<std::size_t> starts;
  for (std::uint32_t k = 0; k < 5; ++k) {
    starts.push_back(whole.size());
    ByteVec f = frameOf(intKey(k), cat({{4}, u32(3), text("n" + std::to_string(k) + "!")}));
    whole.insert(whole.end(), f.begin(), f.end());
  }
  const std::string boxFile = dir.file("notes.vesko");
  const std::string copy = boxFile + ".damaged";
  // A copy of an earlier damage: the new one takes its name, and it moves aside.
  writeFile(copy, text("an earlier copy"));
  const struct {
    std::size_t frame;
    std::size_t byte;  // within the frame
  } cases[] = {{0, 5}, {2, 7}, {4, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    ByteVec damaged = whole;
    damaged[starts[c.frame] + c.byte] ^= 0x10;
    writeFile(boxFile, damaged);
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("notes"); }),
              "Recovering corrupted box.\n");
    EXPECT_EQ(box->damagedCopy(), copy);
    EXPECT_EQ(readFile(copy), damaged);
    EXPECT_FALSE(fileExists(copy + ".part"));
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
    // The cut is the one made without a copy.
    EXPECT_EQ(box->length(), c.frame);
    EXPECT_EQ(readFile(boxFile),
              ByteVec(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(starts[c.frame])));
    box->close();
  }
  EXPECT_EQ(readFile(copy + ".1"), text("an earlier copy"));
  EXPECT_EQ(readFile(copy + ".2"), [&] {
    ByteVec first = whole;
    first[starts[0] + 5] ^= 0x10;
    return first;
  }());
  EXPECT_TRUE(fileExists(copy + ".3"));
  EXPECT_FALSE(fileExists(copy + ".4"));
  // A whole file keeps nothing aside and leaves the last copy alone.
  const ByteVec lastCopy = readFile(copy);
  writeFile(boxFile, whole);
  VeskoImpl engine;
  init(engine);
  std::shared_ptr<BoxImpl<Value>> box;
  EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("notes"); }), "");
  EXPECT_FALSE(box->damagedCopy());
  EXPECT_EQ(box->length(), 5u);
  EXPECT_EQ(readFile(copy), lastCopy);
}

TEST_F(RecoveryTest, AWholeFrameThatCannotBeDecodedFailsTheOpenAndChangesNothing) {
  ByteVec file =
      cat({frameOf(intKey(0), {3, 1}), frameOf(intKey(1), {13}), frameOf(intKey(2), {3, 0})});
  writeFile(dir.file("bad.vesko"), file);
  VeskoImpl engine;
  init(engine);
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      engine.openBox<Value>("bad");
      ADD_FAILURE() << "opened";
    } catch (const VeskoError& e) {
      EXPECT_STREQ(e.what(),
                   "Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
    }
    EXPECT_FALSE(engine.isBoxOpen("bad"));
    EXPECT_EQ(readFile(dir.file("bad.vesko")), file);
    EXPECT_FALSE(fileExists(dir.file("bad.lock")));
  }
}

TEST_F(RecoveryTest, OpeningCreatesTheFolderAndAnEmptyFile) {
  VeskoImpl engine;
  engine.init(dir.path() + "/a/b/");
  auto box = engine.openBox<Value>("new");
  EXPECT_TRUE(fileExists(dir.path() + "/a/b/new.vesko"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() + "/a/b/new.vesko"), 0u);
  box->put(1, 1);
  EXPECT_EQ(box->keystore().get(1)->offset, 0);
}

TEST_F(RecoveryTest, AnUnfinishedCompactionFileIsDeleted) {
  ByteVec box = frameOf(intKey(1), {3, 1});
  writeFile(dir.file("c.vesko"), box);
  writeFile(dir.file("c.veskoc"), frameOf(intKey(2), {3, 1}));
  VeskoImpl engine;
  init(engine);
  auto b = engine.openBox<Value>("c");
  EXPECT_FALSE(fileExists(dir.file("c.veskoc")));
  EXPECT_EQ(readFile(dir.file("c.vesko")), box);
  EXPECT_TRUE(b->containsKey(1));
  EXPECT_FALSE(b->containsKey(2));
}

TEST_F(RecoveryTest, AFinishedCompactionFileIsRestored) {
  ByteVec compacted = frameOf(intKey(2), {3, 1});
  writeFile(dir.file("c.veskoc"), compacted);
  VeskoImpl engine;
  init(engine);
  std::shared_ptr<BoxImpl<Value>> b;
  EXPECT_EQ(capturedStdout([&] { b = engine.openBox<Value>("c"); }), "Restoring compacted file.\n");
  EXPECT_FALSE(fileExists(dir.file("c.veskoc")));
  EXPECT_EQ(readFile(dir.file("c.vesko")), compacted);
  EXPECT_TRUE(b->containsKey(2));
}

}  // namespace
}  // namespace vesko::test
