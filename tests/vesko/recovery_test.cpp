// Opening box files: clean-up of compaction files, recovery from damaged frames, the copies kept
// of a damaged file, and sweeps that cut a file at every byte and flip every bit.

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "bytes.h"
#include "support.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

using State = std::vector<std::pair<std::string, std::string>>;

// Turns a value into text that can be compared. A Person goes by its fields, because a record read
// from a file is a new object. Other values carry their type name in front, so two types that
// print alike stay apart. A missing name shows as "-" and a missing age as -1.
std::string describe(const Value& v) {
  if (const auto* p = dynamic_cast<const Person*>(v.recordPtr())) {
    return "Person(" + p->name.value_or("-") + "," + std::to_string(p->age.value_or(-1)) + ")";
  }
  return v.typeName() + ":" + v.toString();
}

// Keeps the order in which the keystore lists its frames, so comparing two states also compares
// that order unless both are sorted first.
State stateOf(const BoxImpl<Value>& box) {
  State s;
  for (const Frame& f : box.keystore().frames()) {
    s.emplace_back(f.key.toString(), describe(f.value));
  }
  return s;
}

// Holds one folder and one file system that the engines of a test share, so a box written by one
// engine is opened again by the next. The sweeps call writeSample() first, then damage copies of
// `original` and pass them to expectRecovered().
class RecoveryTest : public ::testing::Test {
 protected:
  void init(VeskoImpl& e) {
    // Only the flush is left out; writes still reach the file and can be read back. The sweeps
    // open boxes so many times that real flushes would dominate their run time.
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
    // Both lists start with the empty file, so that index i means "after i frames". Ten operations
    // give eleven entries.
    boundaries = {0};
    states = {State()};
    for (auto& op : ops) {
      op();
      // Taken while the box is open, so this relies on an operation having written its frame by
      // the time it returns. A compaction in between would make the earlier boundaries useless.
      boundaries.push_back(std::filesystem::file_size(dir.file("sample.vesko")));
      states.push_back(stateOf(*box));
    }
    box->close();
    original = readFile(dir.file("sample.vesko"));
  }

  // The state of the sample with frame `lost` left out, as a clean open of such a file gives.
  State stateWithout(std::size_t lost) {
    // The expected state comes from opening a file without the frame, since a lost frame can bring
    // back an older one. Without frame 6, the deletion, key 2 has its 2.5 again; without frame 7,
    // key 0 has 42 instead of the list.
    ByteVec without = original;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(boundaries[lost]),
                  without.begin() + static_cast<std::ptrdiff_t>(boundaries[lost + 1]));
    writeFile(dir.file("without.vesko"), without);
    VeskoImpl engine;
    init(engine);
    return stateOf(*engine.openBox<Value>("without"));
  }

  // Opens the damaged file and checks that it loads `expected`, says how many frames it could
  // not read, kept the whole file aside first and was rewritten with nothing dead in it.
  void expectRecovered(const ByteVec& damaged, const State& expected, std::size_t unread) {
    const std::string copy = dir.file("sample.vesko.damaged");
    writeFile(dir.file("sample.vesko"), damaged);
    // A copy left by the previous round of a sweep would make the check for a missing copy fail
    // when nothing is unread.
    std::filesystem::remove(copy);
    {
      // The block ends the first engine's life before the second one opens the same file.
      VeskoImpl engine;
      init(engine);
      std::shared_ptr<BoxImpl<Value>> box;
      std::string out = capturedStdout(
          [&] { box = engine.openBox<Value>("sample", OpenOptions{.keepDamagedCopy = true}); });
      EXPECT_EQ(out, unread > 0 ? "Recovering corrupted box.\n" : "");
      EXPECT_EQ(stateOf(*box), expected);
      EXPECT_EQ(box->unreadFrames(), unread);
      EXPECT_EQ(box->damagedCopy(), unread > 0 ? std::optional<std::string>(copy) : std::nullopt);
      EXPECT_EQ(fileExists(copy), unread > 0);
      if (unread > 0) {
        // The copy must hold the bytes as they were before recovery rewrote the file, including
        // those that could not be read.
        EXPECT_EQ(readFile(copy), damaged);
        // What is left is what was read: a cut end, or the live frames one after the other.
        std::uint64_t live = 0;
        for (const Frame& f : box->keystore().frames()) {
          live += f.length.value_or(0);
        }
        std::uint64_t size = fileSize(dir.file("sample.vesko"));
        // A cut may leave overwritten or deleted frames in front of it. Cut inside frame 8, for
        // example, the file may end at boundaries[8] and still hold the first value of key 0, so
        // its size is above the live sum but still a boundary.
        EXPECT_TRUE(size == live ||
                    std::find(boundaries.begin(), boundaries.end(), size) != boundaries.end())
            << size;
      }
      // Appends to the recovered file. If the box had a wrong idea of where the file ends, the
      // second open below would find damage or miss this record.
      box->put("new", "record");
    }
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    std::string out = capturedStdout([&] { box = engine.openBox<Value>("sample"); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(box->unreadFrames(), 0u);
    // Sorted on both sides, because where the new key stands among the others does not matter
    // here.
    State want = expected;
    want.emplace_back("new", "String:record");
    State actual = stateOf(*box);
    std::sort(want.begin(), want.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, want);
  }

  TempDir dir;
  std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
  // Frame i of `original` takes the bytes from boundaries[i] up to, but not including,
  // boundaries[i + 1].
  std::vector<std::uint64_t> boundaries;
  // states[i] is what the box holds after its first i frames; states[0] is empty.
  std::vector<State> states;
  ByteVec original;
};

// A cut file gives the state after its last whole frame, and the incomplete rest counts as one
// unread frame. A cut exactly on a boundary, position 0 included, is no damage at all.
TEST_F(RecoveryTest, CutAtEveryBytePosition) {
  writeSample();
  ASSERT_EQ(boundaries.back(), original.size());
  std::size_t whole = 0;
  for (std::size_t cut = 0; cut < original.size(); ++cut) {
    // `whole` counts the frames that end at or before the cut. With boundaries 0, 20 and 50, a cut
    // at 20 gives one whole frame and nothing unread, and a cut at 35 gives one whole frame and
    // one unread. The index stays in range because the cut is below the last boundary, as asserted
    // above.
    while (boundaries[whole + 1] <= cut) {
      ++whole;
    }
    SCOPED_TRACE("cut at " + std::to_string(cut));
    expectRecovered(ByteVec(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut)),
                    states[whole], cut != boundaries[whole] ? 1 : 0);
    // Stops at the first bad position; the ones after it would mostly repeat the same failure.
    if (HasFailure()) {
      return;
    }
  }
}

// One flipped bit, wherever it lies, must cost exactly the frame around it. That includes bits of
// the length field, where the start of the next frame has to be found without it.
TEST_F(RecoveryTest, FlipEveryBit) {
  writeSample();
  std::size_t frame = 0;
  State without = stateWithout(0);
  for (std::size_t i = 0; i < original.size(); ++i) {
    while (boundaries[frame + 1] <= i) {
      // Worked out once per frame and not per bit, as it needs a file and an engine of its own.
      without = stateWithout(++frame);
    }
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(i) + " bit " + std::to_string(bit));
      ByteVec damaged = original;
      damaged[i] ^= static_cast<std::uint8_t>(1 << bit);
      expectRecovered(damaged, without, 1);
      if (HasFailure()) {
        return;
      }
    }
  }
}

// A box of 1,000 frames, one text record each, damaged in the ways a disk or a crash damages
// it: every frame outside the damage keeps its record, and the open says how many it lost.
TEST_F(RecoveryTest, ADamagedFrameCostsOnlyItself) {
  constexpr std::uint32_t kFrames = 1000;
  ByteVec whole;
  std::vector<std::size_t> starts;
  for (std::uint32_t k = 0; k < kFrames; ++k) {
    starts.push_back(whole.size());
    // Up to six dots make the frames differ in length, so the next frame cannot be found by a
    // fixed step.
    const std::string value = "record " + std::to_string(k) + std::string(k % 7, '.');
    ByteVec f =
        frameOf(intKey(k), cat({{4}, u32(static_cast<std::uint32_t>(value.size())), text(value)}));
    whole.insert(whole.end(), f.begin(), f.end());
  }
  // The closing entry gives the last frame an end, so starts[k + 1] is valid for each k below
  // kFrames.
  starts.push_back(whole.size());
  auto flipMiddle = [&](ByteVec& b, std::uint32_t k) {
    // Hits the byte halfway through the frame, well behind its length field: byte 115 for a frame
    // from 100 to 130.
    b[(starts[k] + starts[k + 1]) / 2] ^= 0x20;
  };
  // Overwrites the length at the start of frame k and leaves the other bytes in place, so the
  // frames behind it do not move.
  auto setLength = [&](ByteVec& b, std::uint32_t k, std::uint32_t length) {
    ByteVec l = u32(length);
    std::copy(l.begin(), l.end(), b.begin() + static_cast<std::ptrdiff_t>(starts[k]));
  };
  const std::uint32_t middle = kFrames / 2;
  // The true length, from which the cases below derive one that ends inside the frame and one that
  // reaches into the frames after it.
  const std::uint32_t lengthOfMiddle =
      static_cast<std::uint32_t>(starts[middle + 1] - starts[middle]);
  // `lost` lists the keys that must be missing afterwards, `unread` the number the box must
  // report.
  const struct {
    const char* damage;
    std::function<void(ByteVec&)> apply;
    std::vector<std::uint32_t> lost;
    std::size_t unread;
  } cases[] = {
      {"a flipped byte in the first frame", [&](ByteVec& b) { flipMiddle(b, 0); }, {0}, 1},
      {"a flipped byte in a middle frame", [&](ByteVec& b) { flipMiddle(b, middle); }, {middle}, 1},
      {"a flipped byte in the last frame",
       [&](ByteVec& b) { flipMiddle(b, kFrames - 1); },
       {kFrames - 1},
       1},
      {"a length field past the end",
       [&](ByteVec& b) { setLength(b, middle, 0x7FFFFFFF); },
       {middle},
       1},
      {"a length field too short",
       [&](ByteVec& b) { setLength(b, middle, lengthOfMiddle - 3); },
       {middle},
       1},
      {"a length field too long",
       [&](ByteVec& b) { setLength(b, middle, lengthOfMiddle + 40); },
       {middle},
       1},
      {"a zero length field", [&](ByteVec& b) { setLength(b, middle, 0); }, {middle}, 1},
      {"two damaged frames apart",
       [&](ByteVec& b) {
         flipMiddle(b, 300);
         flipMiddle(b, 700);
       },
       {300, 700},
       2},
      {"two damaged frames side by side",
       [&](ByteVec& b) {
         // Neighbours must count as two frames, not as one damaged stretch.
         flipMiddle(b, middle);
         flipMiddle(b, middle + 1);
       },
       {middle, middle + 1},
       2},
      {"a frame cut short inside the file",
       [&](ByteVec& b) {
         // Takes out the last six bytes of the frame. Its length field still counts them and so
         // points six bytes into the next frame, which must be found all the same.
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(starts[middle + 1] - 6),
                 b.begin() + static_cast<std::ptrdiff_t>(starts[middle + 1]));
       },
       {middle},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // Starts again from the undamaged bytes, so the cases do not add up.
    ByteVec damaged = whole;
    c.apply(damaged);
    writeFile(dir.file("many.vesko"), damaged);
    {
      VeskoImpl engine;
      init(engine);
      std::shared_ptr<BoxImpl<Value>> box;
      EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("many"); }),
                "Recovering corrupted box.\n");
      EXPECT_EQ(box->unreadFrames(), c.unread);
      EXPECT_FALSE(box->damagedCopy()) << "kept only when asked";
      EXPECT_FALSE(fileExists(dir.file("many.vesko.damaged")));
      for (std::uint32_t k = 0; k < kFrames; ++k) {
        // Checks both directions: the damaged keys are gone and no other key went with them. The
        // assertion ends the test at the first wrong key instead of reporting up to a thousand.
        const bool lost = std::find(c.lost.begin(), c.lost.end(), k) != c.lost.end();
        ASSERT_EQ(box->containsKey(static_cast<std::int64_t>(k)), !lost) << k;
      }
      // No case damages key 998, so its text can be checked each time; 998 % 7 is 4, which gives
      // "record 998....".
      EXPECT_EQ(box->get(static_cast<std::int64_t>(kFrames - 2)),
                Value("record 998" + std::string(998 % 7, '.')));
      EXPECT_EQ(
          fileSize(dir.file("many.vesko")), whole.size() - [&] {
            // The lost frames count with their full original length, also in the case that had
            // already cut six bytes out, because the remains of a damaged frame go too. The size
            // is compared before the put below makes the file grow.
            std::size_t gone = 0;
            for (std::uint32_t k : c.lost) {
              gone += starts[k + 1] - starts[k];
            }
            return gone;
          }());
      box->put(static_cast<std::int64_t>(kFrames), "after");
    }
    // The file was rewritten from what was read: the next open finds nothing damaged.
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("many"); }), "");
    EXPECT_EQ(box->unreadFrames(), 0u);
    // One record was added and the lost ones are missing: 1000 for one lost frame, 999 for two.
    EXPECT_EQ(box->length(), kFrames + 1 - c.lost.size());
  }
}

// Frames of 16 MB each, of bytes that are not all alike: the search for the next whole frame
// runs through 16 MB of a damaged one and finds the frames after it.
TEST_F(RecoveryTest, ADamagedFrameOf16MbCostsOnlyItself) {
  constexpr std::size_t kSize = 16u << 20;
  {
    VeskoImpl engine;
    init(engine);
    auto box = engine.openBox<Value>("large");
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (std::int64_t k = 0; k < 4; ++k) {
      Bytes bytes(kSize);
      for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;  // random-looking, so lengths that fit abound
        // The low bits of such a generator repeat after a short cycle, the lowest eight after 256
        // steps, so the byte is taken from higher up.
        b = static_cast<std::uint8_t>(seed >> 16);
      }
      box->put(k, std::move(bytes));
    }
  }
  const ByteVec whole = readFile(dir.file("large.vesko"));
  // A quarter of the file is one frame only because the four keys and values take the same space.
  // The positions below and the final size check rest on that.
  const std::size_t frame = whole.size() / 4;
  const struct {
    const char* damage;
    std::size_t at;
  } cases[] = {{"a flipped byte in the second frame", frame + frame / 2},
               {"the second frame's length field", frame + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    ByteVec damaged = whole;
    damaged[c.at] ^= 0x5A;
    // Written afresh for each case, as the recovery in the previous round left only three frames
    // in the file.
    writeFile(dir.file("large.vesko"), damaged);
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("large"); }),
              "Recovering corrupted box.\n");
    EXPECT_EQ(box->unreadFrames(), 1u);
    std::vector<std::string> keys;
    for (const Key& k : box->keys()) {
      keys.push_back(k.toString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "2", "3"}));
    EXPECT_EQ(fileSize(dir.file("large.vesko")), 3 * frame);
  }
}

// Damages only the check sum, so the frame's own content is intact and must be dropped
// nevertheless.
TEST_F(RecoveryTest, ABadCheckSumInTheThirdOfFiveFramesKeepsTheOtherFour) {
  ByteVec file;
  ByteVec kept;
  for (std::uint32_t k = 0; k < 5; ++k) {
    ByteVec f = frameOf(intKey(k), {3, 1});
    if (k == 2) {
      f.back() ^= 0x80;
    } else {
      kept.insert(kept.end(), f.begin(), f.end());
    }
    file.insert(file.end(), f.begin(), f.end());
  }
  writeFile(dir.file("five.vesko"), file);
  VeskoImpl engine;
  init(engine);
  std::shared_ptr<BoxImpl<Value>> box;
  EXPECT_EQ(capturedStdout([&] { box = engine.openBox<Value>("five"); }),
            "Recovering corrupted box.\n");
  EXPECT_EQ(box->length(), 4u);
  EXPECT_FALSE(box->containsKey(2));
  // The surviving frames must stand in the file byte for byte as they were, closed up in their old
  // order.
  EXPECT_EQ(readFile(dir.file("five.vesko")), kept);
}

// A box whose records exist nowhere else keeps its damaged file aside, the newest three, as new
// owner-only files, and they go with their box.
TEST_F(RecoveryTest, KeptCopiesAreTheNewestThreeAndGoWithTheirBox) {
  const ByteVec whole = cat({frameOf(intKey(0), {3, 1}), frameOf(intKey(1), {3, 0})});
  const std::string boxFile = dir.file("notes.vesko");
  // Left by an earlier version that kept any number.
  writeFile(damagedCopyPath(boxFile, 3), text("a fourth"));
  std::vector<ByteVec> damagedFiles;
  // Four damaged opens are one more than the number of copies kept, so the copy of "tail 0" must
  // fall out. The different tails tell the copies apart.
  for (int n = 0; n < 4; ++n) {
    ByteVec damaged = cat({whole, text("tail " + std::to_string(n))});
    damagedFiles.push_back(damaged);
    writeFile(boxFile, damaged);
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    capturedStdout(
        [&] { box = engine.openBox<Value>("notes", OpenOptions{.keepDamagedCopy = true}); });
    // The newest copy takes number 0 and the older ones move up, so the reported path is the same
    // in each round.
    EXPECT_EQ(box->damagedCopy(), damagedCopyPath(boxFile, 0));
    EXPECT_EQ(box->unreadFrames(), 1u);
    EXPECT_EQ(box->length(), 2u);
  }
  for (int n = 0; n < kKeptCopies; ++n) {
    SCOPED_TRACE(n);
    // Number 0 must hold "tail 3", number 1 "tail 2" and number 2 "tail 1".
    EXPECT_EQ(readFile(damagedCopyPath(boxFile, n)), damagedFiles[3 - n]) << "newest first";
#ifndef _WIN32
    EXPECT_EQ(std::filesystem::status(damagedCopyPath(boxFile, n)).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  }
  EXPECT_FALSE(fileExists(damagedCopyPath(boxFile, 3)));
  EXPECT_FALSE(fileExists(boxFile + ".damaged.part"));

  // Gone with the box's records: deleted, open or not, or emptied.
  enum class Gone { deletedClosed, deletedOpen, emptied };
  for (Gone way : {Gone::deletedClosed, Gone::deletedOpen, Gone::emptied}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Number 1 is left out on purpose: a clean-up that counts up and stops at the first missing
    // copy would leave 2 and 3 behind.
    writeFile(damagedCopyPath(boxFile, 0), text("copy"));
    writeFile(damagedCopyPath(boxFile, 2), text("copy"));
    writeFile(damagedCopyPath(boxFile, 3), text("copy"));
    writeFile(boxFile + ".damaged.part", text("part"));
    VeskoImpl engine;
    init(engine);
    if (way == Gone::emptied) {
      auto box = engine.openBox<Value>("notes");
      // The rounds before deleted the box's file, so clear() needs a record to remove.
      box->put(7, "after");
      box->clear();
      EXPECT_EQ(fileSize(boxFile), 0u);
    } else {
      if (way == Gone::deletedOpen) {
        engine.openBox<Value>("notes");
      }
      engine.deleteBoxFromDisk("notes");
      EXPECT_FALSE(fileExists(boxFile));
    }
    for (int n : {0, 1, 2, 3}) {
      EXPECT_FALSE(fileExists(damagedCopyPath(boxFile, n))) << n;
    }
    EXPECT_FALSE(fileExists(boxFile + ".damaged.part"));
  }
}

#ifndef _WIN32
// What lies at the part file's name (a leftover readable by others, a link to another file) is
// never written through: the copy is a new owner-only file.
TEST_F(RecoveryTest, TheCopyIsANewOwnerOnlyFileWhateverLayAtItsPartName) {
  const ByteVec damaged = cat({frameOf(intKey(0), {3, 1}), text("tail")});
  const std::string boxFile = dir.file("tasks.vesko");
  const std::string part = damagedCopyPath(boxFile, 0) + ".part";
  const std::string target = dir.file("elsewhere");
  const struct {
    const char* leftover;
    std::function<void()> make;
  } cases[] = {{"a file of mode 0644",
                [&] {
                  writeFile(part, text("someone else's"));
                  // Set explicitly, because the mode of a newly created file depends on the
                  // process's umask.
                  std::filesystem::permissions(part, std::filesystem::perms(0644));
                }},
               {"a link to another file", [&] { std::filesystem::create_symlink(target, part); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leftover);
    writeFile(target, text("not to be touched"));
    std::filesystem::permissions(target, std::filesystem::perms(0644));
    writeFile(boxFile, damaged);
    c.make();
    VeskoImpl engine;
    init(engine);
    std::shared_ptr<BoxImpl<Value>> box;
    capturedStdout(
        [&] { box = engine.openBox<Value>("tasks", OpenOptions{.keepDamagedCopy = true}); });
    const std::string copy = damagedCopyPath(boxFile, 0);
    EXPECT_EQ(readFile(copy), damaged);
    EXPECT_FALSE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(readFile(target), text("not to be touched"));
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0644));
    // symlink_status looks at the link itself. A plain exists() would follow it and report on the
    // target instead.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(part)));
    // Removes the box and its copy, so the next case starts without them.
    engine.deleteBoxFromDisk("tasks");
  }
}
#endif

// The middle frame is whole but holds a type without an adapter. That is no damage: dropping the
// frame would destroy a record that can be read once the adapter is registered, so the open must
// fail instead of recovering.
TEST_F(RecoveryTest, AWholeFrameThatCannotBeDecodedFailsTheOpenAndChangesNothing) {
  ByteVec file =
      cat({frameOf(intKey(0), {3, 1}), frameOf(intKey(1), {13}), frameOf(intKey(2), {3, 0})});
  writeFile(dir.file("bad.vesko"), file);
  VeskoImpl engine;
  init(engine);
  // The second attempt must fail in the same way, which shows that the first left no open box,
  // lock file or changed byte behind.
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
  // The file has no header, so the first frame starts at offset 0.
  EXPECT_EQ(box->keystore().get(1)->offset, 0);
}

// With both files present the box file counts. The two hold different keys, so the keys found tell
// which file was read.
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

// With no box file beside it, the compaction file is taken as complete and becomes the box file,
// byte for byte.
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
