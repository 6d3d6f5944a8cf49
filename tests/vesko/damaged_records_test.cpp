// Boxes of records of every kind, large lists of numbers and random bytes among them, damaged in
// one record or two: every other record is kept byte for byte, and the open names the records
// it could not read, or says that damaged bytes hid them.

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "bytes.h"
#include "large_values.h"
#include "same_value.h"
#include "support.h"
#include "tag_cases.h"

namespace vesko::test {
namespace {

// A record laid out as the application's are (a field count, then index and value pairs) with
// a picture kept as one number per byte, as a note keeps its photo.
class Sketch : public Record {
 public:
  Sketch(std::string t, IntList p) : title(std::move(t)), picture(std::move(p)) {}
  std::string title;
  IntList picture;
};

class SketchAdapter : public TypeAdapter<Sketch> {
 public:
  int typeId() const override { return 4; }
  std::shared_ptr<Sketch> read(BinaryReader& reader) override {
    auto sketch = std::make_shared<Sketch>("", IntList{});
    for (int fields = reader.readByte(); fields > 0; --fields) {
      const int index = reader.readByte();
      Value value = reader.read();
      if (index == 0) {
        sketch->title = value.as<std::string>();
      } else if (index == 1) {
        sketch->picture = value.as<IntList>();
      }
    }
    return sketch;
  }
  void write(BinaryWriter& writer, const Sketch& sketch) override {
    writer.writeByte(2);
    writer.writeByte(0);
    writer.write(Value(sketch.title));
    writer.writeByte(1);
    writer.write(Value(sketch.picture));
  }
};

bool sameRecord(const Record& written, const Record& read) {
  if (const auto* a = dynamic_cast<const Sketch*>(&written)) {
    const auto* b = dynamic_cast<const Sketch*>(&read);
    return b != nullptr && a->title == b->title && a->picture == b->picture;
  }
  return sameTagCaseRecord(written, read);
}

// One record of the box and where its only frame lies.
struct Stored {
  std::string key;
  Value value;
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t valueAt = 0;  // the first byte of its value
};

class DamagedRecordsTest : public ::testing::Test {
 protected:
  void init(VeskoImpl& e) {
    fs->skipFlushes(true);
    e.init(dir.path(), nullptr, fs);
    registerTagCaseAdapters(e);
    e.registerAdapter(std::make_shared<SketchAdapter>());
  }

  // Writes the box "mixed" through the store, one frame a record: a record of every tag, then
  // lists of numbers of 20 KB to 15 MB, random bytes and a record holding a picture, with small
  // records between the large ones.
  void SetUp() override {
    VeskoImpl engine;
    init(engine);
    engine.openBox<Person>(kListedBox);
    // One record of every kind: the last case of each tag.
    std::vector<TagCase> cases;
    for (TagCase& c : everyTagCase(engine)) {
      if (!cases.empty() && std::stoi(cases.back().name) == std::stoi(c.name)) {
        cases.pop_back();
      }
      cases.push_back(std::move(c));
    }
    std::mt19937 random(2024);
    const std::vector<TagCase> large = {
        {"6 list of numbers of 20 KB", Value(pictureOf(20 * 1024 / 8, random))},
        {"4 a short text between", Value("between")},
        {"6 list of numbers of 1 MB", Value(pictureOf((1 << 20) / 8, random))},
        {"5 random bytes of 64 KB", Value(randomBytes(64 * 1024, random))},
        {"6 list of numbers of 15 MB", Value(pictureOf(15 * (1 << 20) / 8, random))},
        {"1 a number between", Value(7)},
        {"5 random bytes of 1 MB", Value(randomBytes(1 << 20, random))},
        {"7 doubles of 256 KB", Value(DoubleList((256 << 10) / 8, 0.25))},
        {"36 record with a picture of 512 KB",
         Value(std::make_shared<Sketch>("sketch", pictureOf((512 << 10) / 8, random)))},
        {"4 the last text", Value("last")},
    };
    cases.insert(cases.end(), large.begin(), large.end());
    auto box = engine.openBox<Value>("mixed");
    for (const TagCase& c : cases) {
      Stored s{c.name, c.value, fileSize(path()), 0, 0};
      box->put(c.name, c.value);
      s.end = fileSize(path());
      s.valueAt = s.start + 4 + 2 + c.name.size();
      stored.push_back(std::move(s));
    }
    engine.box<Person>(kListedBox)->close();
    box->close();
    original = readFile(path());
  }

  std::string path() const { return dir.file("mixed.vesko"); }

  const Stored& record(const std::string& key) const {
    return *std::find_if(stored.begin(), stored.end(),
                         [&](const Stored& s) { return s.key == key; });
  }

  // Flips `count` bytes from `at` on (each by a non-zero pattern).
  static void flip(ByteVec& bytes, std::size_t at, std::size_t count) {
    std::mt19937 random(static_cast<unsigned>(at));
    for (std::size_t i = at; i < at + count; ++i) {
      bytes[i] ^= static_cast<std::uint8_t>(random() | 1);
    }
  }
  // Flips up to 64 bytes in the middle of the value of a record.
  static void flipMiddle(ByteVec& bytes, const Stored& s) {
    const std::size_t value = s.end - 4 - s.valueAt;
    const std::size_t count = std::min<std::size_t>(64, value);
    flip(bytes, s.valueAt + (value - count) / 2, count);
  }

  // Opens the damaged file: the records outside `lost` are all there with their values, the
  // box file is rewritten as the original without the frames of `lost`, byte for byte, and the
  // open names what it could not read.
  void expectKept(const ByteVec& damaged,
                  const std::vector<std::string>& lost,
                  const std::vector<std::string>& named,
                  bool uncounted) {
    writeFile(path(), damaged);
    VeskoImpl engine;
    init(engine);
    engine.openBox<Person>(kListedBox);
    std::shared_ptr<BoxImpl<Value>> box;
    ASSERT_EQ(capturedStdout([&] { box = engine.openBox<Value>("mixed"); }),
              "Recovering corrupted box.\n");
    const ByteVec rewritten = readFile(path());
    std::size_t at = 0;
    for (const Stored& s : stored) {
      const bool gone = std::find(lost.begin(), lost.end(), s.key) != lost.end();
      ASSERT_EQ(box->containsKey(s.key), !gone) << s.key;
      if (gone) {
        continue;
      }
      EXPECT_TRUE(sameStoredValue(s.value, box->get(s.key), sameRecord)) << s.key;
      // The rewritten file is the other frames, byte for byte, in their order.
      const std::size_t size = s.end - s.start;
      ASSERT_LE(at + size, rewritten.size()) << s.key;
      EXPECT_EQ(std::memcmp(rewritten.data() + at, original.data() + s.start, size), 0) << s.key;
      at += size;
    }
    EXPECT_EQ(at, rewritten.size());
    std::vector<Key> names(named.begin(), named.end());
    std::sort(names.begin(), names.end(), keyLess);
    EXPECT_EQ(box->unreadKeys(), names);
    EXPECT_EQ(box->unreadUncounted(), uncounted);
    EXPECT_EQ(box->unreadFrames(), lost.size());
  }

  TempDir dir;
  std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
  std::vector<Stored> stored;
  ByteVec original;
};

TEST_F(DamagedRecordsTest, SixtyFourBytesInTheMiddleOfAnyRecordCostOnlyThatRecord) {
  for (const Stored& s : stored) {
    SCOPED_TRACE(s.key);
    ByteVec damaged = original;
    flipMiddle(damaged, s);
    expectKept(damaged, {s.key}, {s.key}, false);
    if (HasFailure()) {
      return;
    }
  }
}

TEST_F(DamagedRecordsTest, DamagedHeadersAndTwoDamagedRecordsCostOnlyTheirRecords) {
  const Stored& numbers = record("6 list of numbers of 15 MB");
  const Stored& bytes = record("5 random bytes of 1 MB");
  const Stored& sketch = record("36 record with a picture of 512 KB");
  const Stored& between = record("4 a short text between");
  const Stored& map = record("11 compound keys");
  auto setLength = [](ByteVec& b, const Stored& s, std::uint32_t length) {
    const ByteVec field = u32(length);
    std::copy(field.begin(), field.end(), b.begin() + static_cast<std::ptrdiff_t>(s.start));
  };
  auto fill = [](ByteVec& b, std::size_t at, std::size_t count) {
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), count, 0xFF);
  };
  const std::uint32_t numbersLength = static_cast<std::uint32_t>(numbers.end - numbers.start);
  const struct {
    const char* damage;
    std::function<void(ByteVec&)> apply;
    std::vector<std::string> lost;
    std::vector<std::string> named;  // what the open names as unread
    bool uncounted;
  } cases[] = {
      {"the length field of the list of 15 MB, at random",
       [&](ByteVec& b) { setLength(b, numbers, 0x9E3779B9); },
       {numbers.key},
       {numbers.key},
       false},
      {"the length field of the list of 15 MB, 8 short",
       [&](ByteVec& b) { setLength(b, numbers, numbersLength - 8); },
       {numbers.key},
       {numbers.key},
       false},
      {"the length field of the list of 15 MB, 8 long",
       [&](ByteVec& b) { setLength(b, numbers, numbersLength + 8); },
       {numbers.key},
       {numbers.key},
       false},
      {"the count of the list of 15 MB",
       [&](ByteVec& b) { flip(b, numbers.valueAt + 1, 4); },
       {numbers.key},
       {numbers.key},
       false},
      {"the length field of the record with a picture",
       [&](ByteVec& b) { setLength(b, sketch, 40); },
       {sketch.key},
       {sketch.key},
       false},
      // Length, key, tag and count gone: the next frame is searched for through 15 MB of
      // numbers, and which record the bytes held cannot be told.
      {"64 bytes over the start of the list of 15 MB",
       [&](ByteVec& b) { fill(b, numbers.start, 64); },
       {numbers.key},
       {},
       true},
      {"64 bytes over the start of the random bytes",
       [&](ByteVec& b) { fill(b, bytes.start, 64); },
       {bytes.key},
       {},
       true},
      {"two damaged records, in their middles",
       [&](ByteVec& b) {
         flipMiddle(b, numbers);
         flipMiddle(b, bytes);
       },
       {numbers.key, bytes.key},
       {numbers.key, bytes.key},
       false},
      // The second damage cuts the chain of lengths of the frames between the two.
      {"two damaged records, both from their first byte",
       [&](ByteVec& b) {
         fill(b, map.start, 8);
         fill(b, between.start, 8);
       },
       {map.key, between.key},
       {},
       true},
      {"a damaged record with a picture and the list of 15 MB, from their first byte",
       [&](ByteVec& b) {
         fill(b, numbers.start, 64);
         fill(b, sketch.start, 64);
       },
       {numbers.key, sketch.key},
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    ByteVec damaged = original;
    c.apply(damaged);
    expectKept(damaged, c.lost, c.named, c.uncounted);
  }
}

// Hand-made frames: whether a damaged frame costs its record what it wrote depends on the frames
// of its key after it.
TEST_F(DamagedRecordsTest, TheRecordsNamedAreThoseWhoseLastFrameWasDamaged) {
  auto value = [](std::string_view s) {
    return cat({{4}, u32(static_cast<std::uint32_t>(s.size())), text(s)});
  };
  const ByteVec a0 = frameOf(intKey(0), value("zero"));
  const ByteVec a1 = frameOf(intKey(1), value("one, first"));
  const ByteVec b1 = frameOf(intKey(1), value("one, again"));
  const ByteVec del1 = frameOf(intKey(1), {});
  const ByteVec a2 = frameOf(textKey("two"), value("two"));
  // A whole frame of a record type that has no adapter here (tag 40, type 8).
  const ByteVec unknown = frameOf(intKey(5), {40, 0});
  enum Damage { kWhole, kFlipped, kCut, kHeader };
  const struct {
    const char* name;
    std::vector<std::pair<ByteVec, Damage>> frames;
    std::vector<std::pair<Key, std::string>> kept;
    std::vector<Key> named;
    bool uncounted;
  } cases[] = {
      {"the only frame of a record",
       {{a0, kWhole}, {a1, kFlipped}, {a2, kWhole}},
       {{0, "zero"}, {"two", "two"}},
       {1},
       false},
      {"the only frame of a record with a text key",
       {{a0, kWhole}, {a2, kFlipped}, {a1, kWhole}},
       {{0, "zero"}, {1, "one, first"}},
       {"two"},
       false},
      {"the last of two frames: the first is kept",
       {{a1, kWhole}, {a0, kWhole}, {b1, kFlipped}},
       {{0, "zero"}, {1, "one, first"}},
       {1},
       false},
      {"a frame written again after it",
       {{a1, kFlipped}, {b1, kWhole}},
       {{1, "one, again"}},
       {},
       false},
      {"a deletion: the record is back",
       {{a1, kWhole}, {del1, kFlipped}, {a0, kWhole}},
       {{0, "zero"}, {1, "one, first"}},
       {},
       false},
      {"a frame deleted after it", {{a1, kFlipped}, {del1, kWhole}}, {}, {}, false},
      {"two records side by side",
       {{a0, kFlipped}, {a2, kFlipped}, {b1, kWhole}},
       {{1, "one, again"}},
       {0, "two"},
       false},
      {"a write cut short at the end", {{a0, kWhole}, {a1, kCut}}, {{0, "zero"}}, {1}, false},
      {"a record without an adapter after it is no frame to go on at",
       {{a0, kFlipped}, {unknown, kWhole}, {a2, kWhole}},
       {{"two", "two"}},
       {0, 5},
       false},
      {"a header that cannot be read",
       {{a0, kWhole}, {a1, kHeader}, {a2, kWhole}},
       {{0, "zero"}, {"two", "two"}},
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteVec file;
    for (const auto& [frame, damage] : c.frames) {
      ByteVec f = frame;
      if (damage == kFlipped) {
        f.back() ^= 0x40;
      } else if (damage == kCut) {
        f.resize(f.size() - 3);
      } else if (damage == kHeader) {
        std::fill_n(f.begin(), 6, 0xFF);
      }
      file.insert(file.end(), f.begin(), f.end());
    }
    writeFile(dir.file("few.vesko"), file);
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    capturedStdout([&] { box = engine.openBox<Value>("few"); });
    std::vector<std::pair<Key, std::string>> kept;
    for (const Key& key : box->keys()) {
      kept.emplace_back(key, box->get(key).as<std::string>());
    }
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(box->unreadKeys(), c.named);
    EXPECT_EQ(box->unreadUncounted(), c.uncounted);
    box->deleteFromDisk();
  }
}

}  // namespace
}  // namespace vesko::test
