// Boxes and the engine: the operations the application uses, automatic keys, compaction, events
// and the engine's registry of open boxes.

#include <filesystem>
#include <span>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include "support.h"
#include "vesko/buffered_file.h"
#include "vesko/encoded_frames.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

// Drives the engine and its boxes against real files in a temporary folder, checking return
// values, file sizes, frame offsets and error messages. The fixture starts one engine on that
// folder. Tests of stored data close the box and open it again through a second engine, so the
// answers come from the file. Change events wait in a queue the tests drain by hand, which makes
// their timing checkable. The buffered writer is tested apart against a logging file handle, and
// adapter registration on engines that have no home folder.
class BoxTest : public ::testing::Test {
 protected:
  BoxTest() { init(engine); }

  // Also used for a second engine on the same folder, which shares the event queue and gets an
  // adapter of its own, since adapters belong to one engine.
  void init(VeskoImpl& e) {
    e.init(dir.path(), events.dispatcher());
    e.registerAdapter(std::make_shared<PersonAdapter>());
  }

  std::uint64_t fileSize(const std::string& name) {
    return std::filesystem::file_size(dir.file(name));
  }

  // Members are destroyed in reverse order, so the engine goes before the event queue and the
  // folder it was given.
  TempDir dir;
  EventQueue events;
  VeskoImpl engine;
};

// Names are matched without regard to case: "MyBox", "mybox" and "MYBOX" are one registry entry,
// one box file and one lock file.
TEST_F(BoxTest, OpeningTwiceGivesTheSameBoxInALowerCaseFile) {
  auto a = engine.openBox<Value>("MyBox");
  auto b = engine.openBox<Value>("mybox");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "mybox");
  EXPECT_TRUE(fileExists(dir.file("mybox.vesko")));
  EXPECT_TRUE(fileExists(dir.file("mybox.lock")));
  EXPECT_TRUE(engine.isBoxOpen("MYBOX"));
  EXPECT_EQ(engine.box<Value>("MyBox"), a);
}

#ifndef _WIN32
TEST_F(BoxTest, BoxFilesAndNewFoldersAreTheOwnersAlone) {
  auto modeOf = [](const std::string& path) {
    struct stat info {};
    // The mask drops the file type bits and keeps the permission bits; -1 matches no expected
    // mode, so a missing file fails the comparison.
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
  };
  VeskoImpl nested;
  // Two folder levels, so that the mode of a created parent is checked as well as that of the home
  // folder itself.
  const std::string home = dir.file("documents/kestalon");
  nested.init(home, events.dispatcher());
  nested.openBox<Value>("notes")->put("k", Value(std::string("v")));
  EXPECT_EQ(modeOf(dir.file("documents")), 0700);
  EXPECT_EQ(modeOf(home), 0700);
  EXPECT_EQ(modeOf(home + "/notes.vesko"), 0600);
  EXPECT_EQ(modeOf(home + "/notes.lock"), 0600);
}
#endif

TEST_F(BoxTest, TypedLookupsFailWithTheStoresMessages) {
  engine.openBox<std::string>("item");
  EXPECT_EQ(veskoMessage([&] { engine.box<Value>("item"); }),
            "The box \"item\" is already open and of type Box<String>.");
  // The spelling differs from the one opened, yet the message carries the lower-case name: the
  // type conflict is found after the name is folded.
  EXPECT_EQ(veskoMessage([&] { engine.openBox<Person>("Item"); }),
            "The box \"item\" is already open and of type Box<String>.");
  engine.openBox<Person>("people");
  EXPECT_EQ(veskoMessage([&] { engine.box<std::string>("people"); }),
            "The box \"people\" is already open and of type Box<Person>.");
  EXPECT_EQ(veskoMessage([&] { engine.box<Value>("never"); }),
            "Box not found. Did you forget to call Vesko.openBox()?");
  EXPECT_FALSE(engine.isBoxOpen("never"));
}

// The next automatic key follows the largest integer key seen, not the number of records: after 0
// and 1, storing under 41 makes the next ones 42, 43 and 44.
TEST_F(BoxTest, AutomaticKeysAndDefaults) {
  auto box = engine.openBox<std::string>("item");
  EXPECT_EQ(box->add("a"), 0);
  EXPECT_EQ(box->add("b"), 1);
  box->put(41, "c");
  EXPECT_EQ(box->add("d"), 42);
  EXPECT_EQ(box->addAll({"e", "f"}), (std::vector<std::int64_t>{43, 44}));
  EXPECT_EQ(box->get(1), "b");
  EXPECT_EQ(box->get(7), std::nullopt);
  EXPECT_EQ(box->get(7, std::string("none")), "none");
  // Positions follow key order. The keys are 0, 1, 41, 42, 43 and 44, so position 2 is key 41;
  // with six records, position 6 is the first out of range.
  EXPECT_EQ(box->getAt(2), "c");
  EXPECT_THROW(box->getAt(box->length()), RangeError);
  box->putAt(0, "A");
  EXPECT_EQ(box->get(0), "A");
  EXPECT_TRUE(box->containsKey(42));
  // The text "42" and the integer 42 are different keys.
  EXPECT_FALSE(box->containsKey("42"));
  EXPECT_TRUE(box->isNotEmpty());
  std::vector<std::string> values;
  for (const auto& v : box->values()) {
    values.push_back(*v);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"A", "b", "c", "d", "e", "f"}));
}

TEST_F(BoxTest, WritesThatChangeNothingWriteNothing) {
  auto box = engine.openBox<Value>("b");
  box->put(1, 1);
  std::uint64_t size = fileSize("b.vesko");
  int seen = 0;
  box->changeNotifier().listen([&](const BoxEvent&) { ++seen; });
  // Deleting an absent key must append no frame, and an empty batch must not either; the file size
  // would show it.
  box->delete_(2);
  box->deleteAll({});
  EXPECT_EQ(fileSize("b.vesko"), size);
  // Events are delivered on draining, so without this step the count would be 0 whatever the box
  // had announced.
  events.drain();
  EXPECT_EQ(seen, 0);
}

TEST_F(BoxTest, ChangesAreAnnouncedAfterTheOperationInOrder) {
  auto box = engine.openBox<Value>("b");
  std::vector<BoxEvent> seen;
  box->changeNotifier().listen([&](const BoxEvent& e) { seen.push_back(e); });
  box->put("x", 1);
  // A batch announces each entry separately and in batch order, so the second value of "x" comes
  // after "y".
  box->putAll({{"y", 2}, {"x", 3}});
  box->delete_("y");
  EXPECT_TRUE(seen.empty());
  events.drain();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (BoxEvent{"x", 1}));
  EXPECT_EQ(seen[1], (BoxEvent{"y", 2}));
  EXPECT_EQ(seen[2], (BoxEvent{"x", 3}));
  EXPECT_EQ(seen[3].key, Key("y"));
  EXPECT_TRUE(seen[3].deleted);
}

TEST_F(BoxTest, ABatchIsAppendedAsConsecutiveFrames) {
  auto box = engine.openBox<Value>("b");
  // Puts a frame ahead of the batch, so that its offsets have to start from the end of the file
  // rather than from 0.
  box->put(0, "first");
  std::uint64_t before = fileSize("b.vesko");
  box->putAll({{1, "a"}, {2, "bb"}, {3, "ccc"}});
  std::int64_t offset = static_cast<std::int64_t>(before);
  // Each frame must start where the one before it ends, and the last must end at the file size; a
  // gap or overlap breaks the chain.
  for (int k = 1; k <= 3; ++k) {
    const Frame* f = box->keystore().get(k);
    EXPECT_EQ(f->offset, offset);
    offset += *f->length;
  }
  EXPECT_EQ(static_cast<std::uint64_t>(offset), fileSize("b.vesko"));
}

TEST_F(BoxTest, ABatchEncodedAheadIsWrittenAsPutAllWritesIt) {
  // Builds a fresh batch on each call, so both boxes get equal entries while the encoding thread
  // has one to itself.
  const auto entries = [] {
    std::vector<std::pair<Key, Value>> batch;
    batch.emplace_back(Key("list"), Value(List{Value(Map{{Value("id"), Value(1)}}), Value("x")}));
    batch.emplace_back(Key(7), Value(std::string("seven")));
    return batch;
  };
  auto plain = engine.openBox<Value>("plain");
  plain->put(0, "first");
  plain->putAll(entries());
  auto ahead = engine.openBox<Value>("ahead");
  // The same first record as in the other box, so the two files can be compared byte for byte and
  // the offsets must agree.
  ahead->put(0, "first");
  // Encoded on another thread, as the application does.
  EncodedFrames batch;
  std::thread([&] { batch = EncodedFrames::encode(entries()); }).join();
  // The encoder was given entries and no box, so the place of each frame in the file is settled
  // here.
  ahead->putEncoded(std::move(batch));
  EXPECT_EQ(readFile(dir.file("ahead.vesko")), readFile(dir.file("plain.vesko")));
  EXPECT_EQ(ahead->keystore().get(7)->offset, plain->keystore().get(7)->offset);
  EXPECT_EQ(ahead->get("list"), plain->get("list"));
  ahead->put(0, "after");  // the next write lands after the batch

  ahead->close();
  VeskoImpl again;
  init(again);
  auto reopened = again.openBox<Value>("ahead");
  EXPECT_EQ(reopened->get(0), Value("after"));
  EXPECT_EQ(reopened->get(7), Value("seven"));
  EXPECT_EQ(reopened->get("list"), plain->get("list"));
}

TEST_F(BoxTest, ABatchEncodedAheadHoldsPlainValuesOnly) {
  std::vector<std::pair<Key, Value>> record;
  // The record sits inside a list, so a check of the outermost value alone would miss it. The
  // encoder is handed no engine and therefore has no registered adapters to turn a record into
  // bytes.
  record.emplace_back(Key("p"), Value(List{Value(std::make_shared<Person>("Ann", 30))}));
  EXPECT_THROW(EncodedFrames::encode(std::move(record)), VeskoError);
  std::vector<std::pair<Key, Value>> longKey;
  // A text key's length is stored in one byte, as textKey in bytes.h lays it out, so 300
  // characters cannot be represented.
  longKey.emplace_back(Key(std::string(300, 'k')), Value(1));
  EXPECT_THROW(EncodedFrames::encode(std::move(longKey)), VeskoError);
}

// The first put leaves one live frame and each overwrite one dead frame. Sixty dead frames are
// still tolerated; the 61st sets off the compaction, after which the file is exactly the one live
// frame and the temporary file is gone.
TEST_F(BoxTest, SixtyOneOverwritesOfOneRecordCompactTheFile) {
  auto box = engine.openBox<Value>("b");
  box->put(0, 0);
  for (int i = 1; i <= 60; ++i) {
    box->put(0, i);
  }
  EXPECT_EQ(box->keystore().deletedEntries(), 60);
  box->put(0, 61);
  EXPECT_EQ(box->keystore().deletedEntries(), 0);
  EXPECT_EQ(fileSize("b.vesko"), *box->keystore().get(0)->length);
  EXPECT_FALSE(fileExists(dir.file("b.veskoc")));
}

// Records of megabytes stored whole again and again (a note with a photo at every keystroke):
// far fewer than 61 dead frames, yet the file never holds more dead bytes than live ones beyond
// the first few MiB, also after the box is opened again.
TEST_F(BoxTest, LargeRecordsWrittenAgainAndAgainKeepTheFileUnderTwiceItsLiveBytes) {
  // With 33 writes over three keys at most 30 frames can be dead, so the limit of 60 dead frames
  // never comes into play and the dead bytes must set off the compaction. The second case makes 4
  // writes, of which 3 are dead, about 3 MiB.
  const struct {
    const char* name;
    std::size_t records;
    std::size_t size;
    std::size_t writes;
    bool compacts;
  } cases[] = {{"three records of 1.5 MB", 3, 1536 * 1024, 33, true},
               {"one record of 1 MB: its dead bytes stay under the floor", 1, 1 << 20, 4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto mine = std::make_unique<VeskoImpl>();
    init(*mine);
    std::shared_ptr<BoxImpl<Value>> box = mine->openBox<Value>("large");
    // Recounts the live bytes from the frames, as a check on the running total the keystore keeps
    // through overwrites, compactions and reopening.
    auto live = [&] {
      std::uint64_t bytes = 0;
      for (const Frame& f : box->keystore().frames()) {
        bytes += *f.length;
      }
      return bytes;
    };
    double fullest = 0;
    // The fill byte last written for each key. Write numbers stay below 33, so they fit a byte and
    // each write is distinguishable from the one it replaces.
    std::vector<std::uint8_t> last(c.records);
    for (std::size_t n = 0; n < c.writes; ++n) {
      if (n == c.writes / 2) {
        // The live bytes are counted again as the file is read.
        box.reset();
        // The assignment destroys the old engine before the new one is given the folder, so the
        // two never work on the file together.
        mine = std::make_unique<VeskoImpl>();
        init(*mine);
        box = mine->openBox<Value>("large");
      }
      last[n % c.records] = static_cast<std::uint8_t>(n);
      box->put(static_cast<std::int64_t>(n % c.records), Bytes(c.size, last[n % c.records]));
      const std::uint64_t size = fileSize("large.vesko");
      ASSERT_EQ(box->keystore().liveBytes(), live());
      // While the live bytes are below the floor, the second term is the larger and allows a
      // floor's worth of dead bytes. Above it the limit is twice the live bytes: about 9 MiB for
      // three records of 1.5 MiB.
      EXPECT_LE(size, std::max<std::uint64_t>(2 * live(), live() + kDeadBytesFloor)) << n;
      fullest = std::max(fullest, static_cast<double>(size) / static_cast<double>(live()));
    }
    if (c.compacts) {
      // Guards against the opposite mistake: compacting at every write would keep the file small
      // but copy megabytes each time.
      EXPECT_GT(fullest, 1.5) << "dead bytes may grow up to the live ones";
    } else {
      // Without a compaction the four equally long frames are all still in the file.
      EXPECT_EQ(fileSize("large.vesko"), c.writes * *box->keystore().get(0)->length);
    }
    // What the compactions copied, read back from the file.
    box.reset();
    mine = std::make_unique<VeskoImpl>();
    init(*mine);
    box = mine->openBox<Value>("large");
    ASSERT_EQ(box->unreadFrames(), 0u);
    for (std::size_t k = 0; k < c.records; ++k) {
      EXPECT_EQ(box->get(static_cast<std::int64_t>(k)), Value(Bytes(c.size, last[k]))) << k;
    }
    // The cases share one folder and one box name, so the next must not find these records.
    box->deleteFromDisk();
  }
}

// Keeps each write's bytes and whether they were written from the caller's own bytes.
class WriteLog final : public FileHandle {
 public:
  explicit WriteLog(std::span<const std::uint8_t> source) : source_(source) {}
  std::size_t readAt(std::uint64_t, void*, std::size_t) override { return 0; }
  std::size_t writeAt(std::uint64_t offset, const void* data, std::size_t count) override {
    // Accepts appends alone: each write has to begin where the last one ended, so a gap or rewrite
    // fails here.
    EXPECT_EQ(offset, bytes.size());
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + count);
    writes.push_back(count);
    // A pointer into the caller's bytes means the writer passed them on as they lay; one outside
    // means they went through its own block.
    uncopied.push_back(p >= source_.data() && p < source_.data() + source_.size());
    return count;
  }
  std::uint64_t length() override { return bytes.size(); }
  void truncate(std::uint64_t) override {}
  void flush() override {}

  std::vector<std::uint8_t> bytes;
  std::vector<std::size_t> writes;
  std::vector<bool> uncopied;

 private:
  std::span<const std::uint8_t> source_;
};

// For pieces of 3, 20 and 2 bytes, the first 5 of the 20 complete the block and 8 bytes are
// written from the buffer. The remaining 15 fill at least a block and go out directly, and the
// last 2 wait for the flush. An empty piece causes no write.
TEST(BufferedWriterTest, WritesWholeBlocksAndLargeBytesWhereTheyLie) {
  // Pieces added in turn to a writer of 8-byte blocks, then the writes it made.
  const struct {
    std::vector<std::size_t> pieces;
    std::vector<std::size_t> writes;
    std::vector<bool> uncopied;
  } cases[] = {
      {{3, 2, 2}, {7}, {false}},
      {{3, 5, 1}, {8, 1}, {false, false}},
      {{20}, {20}, {true}},
      {{3, 20, 2}, {8, 15, 2}, {false, true, false}},
      {{7, 9, 4}, {8, 8, 4}, {false, true, false}},
      {{5, 10, 3}, {8, 10}, {false, false}},
      {{8, 0, 8}, {8, 8}, {true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pieces));
    std::vector<std::uint8_t> source;
    for (std::size_t n : c.pieces) {
      for (std::size_t i = 0; i < n; ++i) {
        // Neighbouring bytes differ (1, 8, 15 and so on), so a piece written out of order or twice
        // shows in the comparison.
        source.push_back(static_cast<std::uint8_t>(source.size() * 7 + 1));
      }
    }
    WriteLog log(source);
    BufferedFileWriter writer(log, 8);
    std::size_t at = 0;
    for (std::size_t n : c.pieces) {
      writer.add(std::span<const std::uint8_t>(source).subspan(at, n));
      at += n;
      // The offset counts bytes still buffered: after a first piece of 3 it is 3, though nothing
      // has been written yet.
      EXPECT_EQ(writer.offset(), at);
    }
    writer.flush();
    EXPECT_EQ(log.bytes, source);
    EXPECT_EQ(log.writes, c.writes);
    EXPECT_EQ(log.uncopied, c.uncopied);
  }
}

// Sixty dead frames against 400 live records are exactly 15 percent. The overwrite of key 399
// makes them 61, or 15.25 percent, and passes the count limit too. The share is taken of live
// records: of all 461 frames, 61 would be only 13.2 percent.
TEST_F(BoxTest, CompactionNeedsMoreThanFifteenPercentDeadFrames) {
  auto box = engine.openBox<Value>("b");
  std::vector<std::pair<Key, Value>> live;
  for (int i = 0; i < 400; ++i) {
    live.emplace_back(i, i);
  }
  box->putAll(live);
  std::vector<std::pair<Key, Value>> dead;
  for (int i = 0; i < 60; ++i) {
    dead.emplace_back(i, -i);
  }
  box->putAll(dead);
  EXPECT_EQ(box->keystore().deletedEntries(), 60);
  box->put(399, "one more");
  EXPECT_EQ(box->keystore().deletedEntries(), 0);
  // Offsets run from 0 without gaps in the former order; the file is the live frames.
  std::int64_t offset = 0;
  // Sorted by offset to walk the frames as they lie in the file, whatever order the keystore lists
  // them in.
  std::vector<const Frame*> byOffset;
  for (Frame& f : box->keystore().frames()) {
    byOffset.push_back(&f);
  }
  std::sort(byOffset.begin(), byOffset.end(),
            [](const Frame* a, const Frame* b) { return a->offset < b->offset; });
  for (const Frame* f : byOffset) {
    EXPECT_EQ(f->offset, offset);
    offset += *f->length;
  }
  EXPECT_EQ(static_cast<std::uint64_t>(offset), fileSize("b.vesko"));
  // Keys 0 to 59 were rewritten behind the first 400 frames and key 399 after them, so the file
  // now runs 60 to 398, 0 to 59, 399.
  EXPECT_EQ(byOffset.front()->key, Key(60));  // untouched records keep their order
  EXPECT_EQ(byOffset.back()->key, Key(399));

  VeskoImpl again;
  box->close();
  init(again);
  auto reopened = again.openBox<Value>("b");
  EXPECT_EQ(reopened->length(), 400u);
  EXPECT_EQ(reopened->get(0), Value(0));
  EXPECT_EQ(reopened->get(399), Value("one more"));
}

TEST_F(BoxTest, ClearEmptiesTheFileAndResetsAutomaticKeys) {
  auto box = engine.openBox<Value>("b");
  box->addAll({1, 2, 3});
  EXPECT_EQ(box->clear(), 3u);
  EXPECT_EQ(fileSize("b.vesko"), 0u);
  EXPECT_TRUE(box->isEmpty());
  // The three records had keys 0 to 2; the next key would be 3 had clearing not reset the counter.
  EXPECT_EQ(box->add(4), 0);
}

TEST_F(BoxTest, RecordsSurviveARestart) {
  auto box = engine.openBox<Person>("people");
  box->put("ann", std::make_shared<Person>("Ann", 30));
  // A derived type in a box of its base, stored through the base's adapter under the automatic key
  // 0.
  box->add(std::make_shared<Student>("Bo", std::nullopt));
  box->close();
  VeskoImpl again;
  init(again);
  auto reopened = again.openBox<Person>("people");
  auto ann = reopened->get("ann");
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->name, "Ann");
  EXPECT_EQ(ann->age, 30);
  // Reading a record from the file also ties it to its key and to the box that now holds it.
  EXPECT_EQ(ann->key(), Key("ann"));
  EXPECT_EQ(ann->box(), reopened);
  // Integer keys sort before text keys, so key 0 comes first although "ann" was stored earlier.
  EXPECT_EQ(reopened->getAt(0)->name, "Bo");
}

TEST_F(BoxTest, ALargeFileReopensWhole) {
  // Small frames before large ones (the index is sized from the first of them), then a key
  // before all others, an overwrite and a deletion.
  auto box = engine.openBox<Value>("big");
  std::vector<std::pair<Key, Value>> small;
  for (int i = 1; i <= 5000; ++i) {
    small.emplace_back(i, i);
  }
  box->putAll(std::move(small));
  std::vector<std::pair<Key, Value>> large;
  for (int i = 0; i < 50; ++i) {
    large.emplace_back(std::to_string(i) + "k", std::string(20000, 'x'));
  }
  box->putAll(std::move(large));
  box->put(0, "first");
  box->put(10, "ten");
  box->delete_(20);
  box->close();

  VeskoImpl again;
  init(again);
  auto reopened = again.openBox<Value>("big");
  // 5000 small and 50 large records, plus key 0, less the deleted key 20; overwriting key 10 adds
  // none.
  ASSERT_EQ(reopened->length(), 5050u);
  EXPECT_EQ(reopened->getAt(0), Value("first"));
  for (int i = 1; i <= 5000; ++i) {
    if (i != 10 && i != 20) {
      ASSERT_EQ(reopened->get(i), Value(i)) << i;
    }
  }
  EXPECT_EQ(reopened->get(10), Value("ten"));
  EXPECT_FALSE(reopened->containsKey(20));
  EXPECT_EQ(reopened->get("49k").as<std::string>().size(), 20000u);
  // The counter is restored from the largest integer key in the file, 5000; text keys such as
  // "49k" have no part in it.
  EXPECT_EQ(reopened->add(0), 5001);
}

TEST_F(BoxTest, AStoredValueOfAnotherTypeIsATypeError) {
  auto any = engine.openBox<Value>("mixed");
  any->put(1, 5);
  any->close();
  // Opening under another type succeeds once the box is closed; the mismatch surfaces when the
  // value is read.
  auto texts = engine.openBox<std::string>("mixed");
  EXPECT_THROW(texts->get(1), TypeError);
}

TEST_F(BoxTest, AClosedBoxRefusesEveryOperation) {
  auto box = engine.openBox<Value>("b");
  box->put(1, 1);
  box->close();
  // Closing a second time is allowed and does nothing, unlike the operations below.
  box->close();
  EXPECT_FALSE(engine.isBoxOpen("b"));
  EXPECT_FALSE(fileExists(dir.file("b.lock")));
  for (auto op : std::vector<std::function<void()>>{
           [&] { box->put(2, 2); }, [&] { box->get(1); }, [&] { box->length(); },
           [&] { box->clear(); }, [&] { box->delete_(1); }, [&] { box->add(3); }}) {
    EXPECT_EQ(veskoMessage(op), "Box has already been closed.");
  }
  // Opening the name again makes a new box; the closed one is not revived for those who still hold
  // it.
  EXPECT_NE(engine.openBox<Value>("b"), box);
}

TEST_F(BoxTest, DeletingBoxes) {
  // No files, not open: nothing happens.
  engine.deleteBoxFromDisk("ghost");
  EXPECT_FALSE(fileExists(dir.file("ghost.vesko")));
  EXPECT_FALSE(fileExists(dir.file("ghost.lock")));

  auto box = engine.openBox<Value>("Doomed");
  box->put(1, 1);
  engine.deleteBoxFromDisk("DOOMED");
  EXPECT_FALSE(engine.isBoxOpen("doomed"));
  EXPECT_FALSE(fileExists(dir.file("doomed.vesko")));
  EXPECT_FALSE(fileExists(dir.file("doomed.lock")));
  // Deleting an open box closes it first, so a pointer kept by a caller gets the usual error of a
  // closed box.
  EXPECT_EQ(veskoMessage([&] { box->get(1); }), "Box has already been closed.");

  // Not open: the box file and a left-over compaction file both go.
  auto closed = engine.openBox<Value>("closed");
  closed->put(1, 1);
  closed->close();
  writeFile(dir.file("closed.veskoc"), {1, 2, 3});
  engine.deleteBoxFromDisk("closed");
  EXPECT_FALSE(fileExists(dir.file("closed.vesko")));
  EXPECT_FALSE(fileExists(dir.file("closed.veskoc")));
  EXPECT_FALSE(fileExists(dir.file("closed.lock")));
}

TEST(EngineTest, WithoutAHomeFolderOpeningAndDeletingFail) {
  VeskoImpl engine;
  EXPECT_EQ(veskoMessage([&] { engine.openBox<Value>("b"); }),
            "You need to initialize Vesko or provide a path to store the box.");
  EXPECT_THROW(engine.deleteBoxFromDisk("b"), ArgumentError);
}

// An adapter's own id is stored 32 higher: 4 becomes 36 and 223 becomes 255, the largest value of
// a byte. That is why 224 is refused.
TEST(EngineTest, RegisteringAdapters) {
  VeskoImpl engine;
  EXPECT_EQ(veskoMessage([&] { engine.registerAdapter(std::make_shared<PersonAdapter>(224)); }),
            "TypeId 224 not allowed.");
  EXPECT_EQ(veskoMessage([&] { engine.registerAdapter(std::make_shared<PersonAdapter>(-1)); }),
            "TypeId -1 not allowed.");
  engine.registerAdapter(std::make_shared<PersonAdapter>(4));
  EXPECT_EQ(veskoMessage([&] { engine.registerAdapter(std::make_shared<PersonAdapter>(4)); }),
            "There is already a TypeAdapter for typeId 4.");
  engine.registerAdapter(std::make_shared<PersonAdapter>(223));
  ASSERT_NE(engine.findAdapterForTypeId(255), nullptr);
  EXPECT_EQ(engine.findAdapterForTypeId(255)->adapter->typeId(), 223);
  // The first adapter of the exact type wins, then the first of a base.
  auto person = Value(std::make_shared<Person>());
  EXPECT_EQ(engine.findAdapterForValue(person)->typeId, 36);
  // No adapter names Student itself, so the search falls back to the first registered one for its
  // base. Ids 16 to 18 are found without registration, and a type matching neither way gives null.
  EXPECT_EQ(engine.findAdapterForValue(Value(std::make_shared<Student>()))->typeId, 36);
  EXPECT_EQ(engine.findAdapterForValue(Value(DateTime(0)))->typeId, 18);
  EXPECT_EQ(engine.findAdapterForValue(Value(DateTime::withoutTimeZone(0)))->typeId, 16);
  EXPECT_EQ(engine.findAdapterForValue(Value(BigInt(7)))->typeId, 17);
  EXPECT_EQ(engine.findAdapterForValue(Value(std::make_shared<Tag>("t"))), nullptr);
}

// Bound to the common base, so by the fallback to base types it would match records of any type.
// It is registered but never used to store anything, which is why reading and writing are empty.
class AnyRecordAdapter : public TypeAdapter<Record> {
 public:
  int typeId() const override { return 9; }
  std::shared_ptr<Record> read(BinaryReader&) override { return nullptr; }
  void write(BinaryWriter&, const Record&) override {}
};

TEST(EngineTest, AnAdapterForEveryRecordIsWarnedAbout) {
  VeskoImpl engine;
  std::string out =
      capturedStdout([&] { engine.registerAdapter(std::make_shared<AnyRecordAdapter>()); });
  EXPECT_EQ(out,
            "Registering type adapters for dynamic type is must be avoided, otherwise all the "
            "write requests to Vesko will be handled by given adapter. Please explicitly provide "
            "adapter type on registerAdapter method to avoid this kind of issues. For example if "
            "you want to register MyTypeAdapter for MyType class you can call like this: "
            "registerAdapter<MyType>(MyTypeAdapter())\n");
  // The warning does not stop the registration: id 9 is found under 9 + 32 = 41.
  EXPECT_NE(engine.findAdapterForTypeId(41), nullptr);
}

}  // namespace
}  // namespace vesko::test
