// The key index: order, positions, the skip list's structure, and the undo of write batches.

#include <map>
#include <random>

#include <gtest/gtest.h>

#include "support.h"
#include "vesko/errors.h"
#include "vesko/keystore.h"

namespace vesko::test {
namespace {

// Exercises the index at two levels. The skip list is driven directly and compared with a std::map
// or with known positions, and checkInvariants() verifies its structure at chosen points. The
// keystore is driven through a fixture that collects change events, which reach the test when the
// event queue is drained. Write batches queue up in order: beginTransaction() adds one and
// cancelTransaction() undoes the oldest. keysOf() copies the keys in index order, so an expected
// vector checks contents and order together.
std::vector<Key> keysOf(const Keystore& ks) {
  std::vector<Key> out;
  for (const Key& k : ks.getKeys()) {
    out.push_back(k);
  }
  return out;
}

TEST(KeyOrderTest, IntegersBeforeTextsAndTextsByUtf16Units) {
  Keystore ks(nullptr, nullptr);
  // The keys go in unsorted. Integers compare by number, so 3 precedes 10, and position 2 holds
  // the first text.
  for (Key k : {Key("b"), Key(3), Key("a"), Key(10)}) {
    ks.insert(Frame(k, Value(1)));
  }
  EXPECT_EQ(keysOf(ks), (std::vector<Key>{3, 10, "a", "b"}));
  EXPECT_EQ(ks.getAt(2).key, Key("a"));
  // Four keys fill positions 0 to 3, so 4 is the first position out of range.
  EXPECT_THROW(ks.getAt(4), RangeError);

  EXPECT_LT(compareUtf16Order("a", "ab"), 0);
  EXPECT_LT(compareUtf16Order("", "a"), 0);
  EXPECT_EQ(compareUtf16Order("\xC3\xA9", "\xC3\xA9"), 0);
  EXPECT_LT(compareUtf16Order("z", "\xC3\xA9"), 0);
  // U+10000 is a surrogate pair in UTF-16 (D800 DC00) and sorts before U+FFFF, unlike in UTF-8.
  EXPECT_LT(compareUtf16Order("\xF0\x90\x80\x80", "\xEF\xBF\xBF"), 0);
  // After the common "x" the units D800 and E000 decide. Comparing the UTF-8 bytes F0 and EE would
  // give the opposite order.
  EXPECT_LT(compareUtf16Order("x\xF0\x90\x80\x80", "x\xEE\x80\x80"), 0);
  // Both texts share the high surrogate D800, so the low ones decide: DC01 is greater than DC00.
  EXPECT_GT(compareUtf16Order("\xF0\x90\x80\x81", "\xF0\x90\x80\x80"), 0);
  // U+D7FF is the last code point below the surrogates, so it still sorts before a pair.
  EXPECT_LT(compareUtf16Order("\xED\x9F\xBF", "\xF0\x90\x80\x80"), 0);
}

// std::map needs a strict less-than, so the three-way result is reduced to one. The model thus
// shares the list's order, and a difference points to the structure, not to the comparison.
bool keyLessForMap(const Key& a, const Key& b) {
  return defaultKeyComparator(a, b) < 0;
}

TEST(IndexableSkipListTest, AgreesWithAnOrderedMapUnderRandomChanges) {
  std::mt19937 rng(42);
  IndexableSkipList list;
  std::map<Key, std::int64_t, decltype(&keyLessForMap)> model(&keyLessForMap);
  // One draw in four gives a text. With 400 numbers of either kind, 4000 steps hit present keys
  // often enough to test overwrites as well as new keys.
  auto randomKey = [&]() -> Key {
    int n = static_cast<int>(rng() % 400);
    if (rng() % 4 == 0) {
      return Key("k" + std::to_string(n));
    }
    return Key(n);
  };
  for (int step = 0; step < 4000; ++step) {
    Key k = randomKey();
    int op = static_cast<int>(rng() % 10);
    if (op < 6) {
      // insert() hands back the frame it replaced, or nothing for a new key. It is checked before
      // the model takes the new value, while the model still holds the old one.
      auto old = list.insert(Frame(k, Value(step)));
      auto it = model.find(k);
      ASSERT_EQ(old.has_value(), it != model.end());
      if (old) {
        EXPECT_EQ(old->value, Value(it->second));
      }
      model[k] = step;
    } else {
      auto removed = list.delete_(k);
      ASSERT_EQ(removed.has_value(), model.erase(k) == 1);
    }
    ASSERT_EQ(list.length(), model.size());
    // The full comparison walks the whole list, so it runs at every 97th step. The check after the
    // loop covers the steps since the last one.
    if (step % 97 == 0) {
      ASSERT_TRUE(list.checkInvariants()) << "step " << step;
      std::size_t i = 0;
      for (const auto& [key, value] : model) {
        ASSERT_EQ(list._getNodeAt(i)->key(), key);
        ASSERT_EQ(list._getNode(key)->frame().value, Value(value));
        ++i;
      }
    }
  }
  ASSERT_TRUE(list.checkInvariants());
  list.clear();
  EXPECT_EQ(list.length(), 0u);
  EXPECT_TRUE(list.checkInvariants());
}

TEST(IndexableSkipListTest, AscendingInsertsThenDeletesFromBothEnds) {
  IndexableSkipList list;
  for (int i = 0; i < 3000; ++i) {
    list.insert(Frame(Key(i), Value(i)));
  }
  ASSERT_TRUE(list.checkInvariants());
  // Removing 2999 down to 2000 and then 0 to 999 leaves 1000 to 1999, so key 1000 must move to
  // position 0.
  for (int i = 2999; i >= 2000; --i) {
    ASSERT_TRUE(list.delete_(Key(i)));
  }
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(list.delete_(Key(i)));
  }
  ASSERT_TRUE(list.checkInvariants());
  EXPECT_EQ(list.length(), 1000u);
  EXPECT_EQ(list._getNodeAt(0)->key(), Key(1000));
  EXPECT_EQ(list._getNodeAt(999)->key(), Key(1999));
  // New keys beyond both ends show that the ends still link correctly: 1 takes position 0 and 5000
  // the last one, 1001.
  list.insert(Frame(Key(5000), Value()));
  list.insert(Frame(Key(1), Value()));
  ASSERT_TRUE(list.checkInvariants());
  EXPECT_EQ(list._getNodeAt(1001)->key(), Key(5000));
}

TEST(IndexableSkipListTest, AnOverestimatedReserveKeepsEveryKeyFoundAfterShrinking) {
  IndexableSkipList list;
  // The estimate is 200 times the 500 keys appended before the first disturbance.
  list.reserve(100'000);
  for (int i = 0; i < 500; ++i) {
    list.append(Frame(Key(i), Value(i)));
  }
  // An overwrite and a key out of order in the middle of a load.
  EXPECT_TRUE(list.insert(Frame(Key(7), Value("seven"))));
  list.insert(Frame(Key(-1), Value()));
  for (int i = 500; i < 600; ++i) {
    list.insert(Frame(Key(i), Value(i)));
  }
  EXPECT_TRUE(list.delete_(Key(550)));
  list.endLoad();
  ASSERT_TRUE(list.checkInvariants());
  // 500 appended keys, plus -1, plus 100 more, minus 550, make 600. The overwrite of 7 adds none.
  EXPECT_EQ(list.length(), 600u);
  EXPECT_EQ(list._getNode(Key(7))->frame().value, Value("seven"));
  EXPECT_EQ(list._getNode(Key(599))->frame().value, Value(599));
  EXPECT_EQ(list._getNode(Key(550)), nullptr);
  // A key equal to the last one does not follow it, while a text follows any integer.
  EXPECT_FALSE(list.followsLast(Key(599)));
  EXPECT_TRUE(list.followsLast(Key("a")));
}

TEST(IndexableSkipListTest, AFrameReadForLoadingJoinsInPlaceAfterDeletionsLoweredTheHeight) {
  IndexableSkipList list;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 20; ++i) {
      Frame& frame = list.loadingFrame();
      frame = Frame(Key(round * 100 + i), Value(i));
      // The address is taken before the frame joins the list. Finding the same address afterwards
      // proves that the frame was linked where it was filled, not copied.
      const Frame* at = &frame;
      list.appendLoadingFrame();
      ASSERT_EQ(&list._getNode(Key(round * 100 + i))->frame(), at);
    }
    // The next frame's level is drawn now; deleting the keys above lowers the height under it.
    Frame& pending = list.loadingFrame();
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(list.delete_(Key(round * 100 + i)));
    }
    // The reference was obtained before the deletions and must still be usable after them. Key
    // round * 100 + 50 stays, so each round leaves one key and the next round's keys still ascend.
    pending = Frame(Key(round * 100 + 50), Value(round));
    list.appendLoadingFrame();
    ASSERT_TRUE(list.checkInvariants()) << "round " << round;
    ASSERT_EQ(list.length(), static_cast<std::size_t>(round + 1));
  }
  EXPECT_EQ(list._getNodeAt(199)->frame().value, Value(199));
}

class KeystoreTest : public ::testing::Test {
 protected:
  KeystoreTest() : notifier(events.dispatcher()), ks(nullptr, &notifier) {
    notifier.listen([this](const BoxEvent& e) { seen.push_back(e); });
  }

  // Events arrive in seen while the queue drains. The clear() gives the moved-from vector a
  // definite empty state, so the next call returns newer events only.
  std::vector<BoxEvent> drained() {
    events.drain();
    auto out = std::move(seen);
    seen.clear();
    return out;
  }

  // Declaration order matters: the notifier takes the dispatcher of events, and ks the address of
  // the notifier, so both must be constructed after what they use.
  EventQueue events;
  ChangeNotifier notifier;
  Keystore ks;
  std::vector<BoxEvent> seen;
};

TEST_F(KeystoreTest, CountsDeadFramesAndAnnouncesRealChangesOnly) {
  ks.insert(Frame(Key(1), Value("a")));
  ks.insert(Frame(Key(1), Value("b")));
  EXPECT_EQ(ks.deletedEntries(), 1);
  EXPECT_EQ(ks.length(), 1u);
  ks.insert(Frame::deletion(Key(1)));
  EXPECT_EQ(ks.deletedEntries(), 2);
  EXPECT_EQ(ks.length(), 0u);
  // Deleting an absent key leaves no further dead frame and announces nothing, hence three events
  // for four inserts.
  ks.insert(Frame::deletion(Key(1)));
  EXPECT_EQ(ks.deletedEntries(), 2);
  auto events = drained();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], (BoxEvent{1, "a"}));
  EXPECT_EQ(events[1], (BoxEvent{1, "b"}));
  EXPECT_TRUE(events[2].deleted);
  // Loading announces nothing.
  ks.insert(Frame(Key(2), Value()), false);
  EXPECT_TRUE(drained().empty());
}

TEST_F(KeystoreTest, UndoingTheOlderOfTwoBatchesHandsItsFrameToTheYounger) {
  ks.insert(Frame(Key("k"), Value("before")));
  ASSERT_TRUE(ks.beginTransaction({Frame(Key("k"), Value("first"))}));
  ASSERT_TRUE(ks.beginTransaction({Frame(Key("k"), Value("second"))}));
  // The older batch goes first. The visible value stays "second", but the younger batch must now
  // fall back to "before" instead of the cancelled "first".
  ks.cancelTransaction();
  EXPECT_EQ(ks.get(Key("k"))->value, Value("second"));
  ks.cancelTransaction();
  EXPECT_EQ(ks.get(Key("k"))->value, Value("before"));
}

TEST_F(KeystoreTest, UndoingANewKeysBatchRemovesThemAndAnnouncesEachRemoval) {
  ks.insert(Frame(Key(0), Value(0)), false);
  ASSERT_TRUE(ks.beginTransaction({Frame(Key(1), Value(1)), Frame(Key(2), Value(2))}));
  // Discards the events of the batch itself, so that those counted below come from the undo.
  drained();
  ks.cancelTransaction();
  EXPECT_EQ(keysOf(ks), (std::vector<Key>{0}));
  auto events = drained();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].deleted);
  EXPECT_TRUE(events[1].deleted);
}

TEST_F(KeystoreTest, UndoingABatchThatRepeatsAKeyRestoresTheValueFromBeforeIt) {
  ks.insert(Frame(Key(1), Value("before")));
  // The second frame replaces "a" from the same batch. Undoing must skip that intermediate value
  // and go back to "before".
  ASSERT_TRUE(ks.beginTransaction({Frame(Key(1), Value("a")), Frame(Key(1), Value("b"))}));
  ks.cancelTransaction();
  EXPECT_EQ(ks.get(Key(1))->value, Value("before"));
  EXPECT_EQ(ks.length(), 1u);
}

TEST_F(KeystoreTest, EmptyBatchQueuesNothing) {
  EXPECT_FALSE(ks.beginTransaction({}));
  // Deleting a key that does not exist is no change, so this batch counts as empty too.
  EXPECT_FALSE(ks.beginTransaction({Frame::deletion(Key(9))}));
}

TEST_F(KeystoreTest, AutomaticKeysFollowTheLargestIntegerKey) {
  EXPECT_EQ(ks.autoIncrement(), 0);
  Keystore loaded(nullptr, nullptr);
  for (int k : {0, 1, 7}) {
    loaded.insert(Frame(Key(k), Value()), false);
  }
  // A text key sorts last but must not affect the counter, which continues after 7.
  loaded.insert(Frame(Key("text"), Value()), false);
  EXPECT_EQ(loaded.autoIncrement(), 8);
}

TEST_F(KeystoreTest, ClearAnnouncesEveryRemovalAndResetsTheCounters) {
  for (int k = 0; k < 5; ++k) {
    ks.insert(Frame(Key(k), Value(k)), false);
  }
  // The overwrite leaves a dead frame for clear() to reset, yet key 0 still counts once among the
  // five removals.
  ks.insert(Frame(Key(0), Value(9)), false);
  EXPECT_EQ(ks.clear(), 5u);
  auto events = drained();
  EXPECT_EQ(events.size(), 5u);
  EXPECT_EQ(ks.deletedEntries(), 0);
  EXPECT_EQ(ks.autoIncrement(), 0);
}

}  // namespace
}  // namespace vesko::test
