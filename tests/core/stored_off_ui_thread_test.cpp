// Long lists read from and written to boxes of values with their work off the UI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "await.h"
#include "control/cache/stored_off_ui_thread.h"
#include "held_decoding.h"
#include "temp_home.h"
#include "vesko/date_time.h"
#include "vesko/vesko.h"

namespace {

using vesko::List;
using vesko::Map;
using vesko::Value;

// A list of the size the caches hold, with every kind of plain value in its maps.
Value longList(int rows, const std::string& mark = "") {
  // The mark goes into id alone, so two lists of one length with different marks differ in each
  // row. Row 3 with the mark "-old" has id "3-old", share 0.75 and open false. Quarters are exact
  // in binary, so the doubles can be compared with == after a round trip.
  List list;
  for (int i = 0; i < rows; ++i) {
    list.push_back(Map{{"id", std::to_string(i) + mark},
                       {"name", "Pharmacy " + std::to_string(i)},
                       {"count", static_cast<std::int64_t>(i)},
                       {"share", i / 4.0},
                       {"open", i % 2 == 0},
                       {"zone", Value()},
                       {"tags", List{"a", "b"}}});
  }
  return list;
}

class StoredOffUiThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vesko::Vesko().init(QDir(home_.path()).filePath("Documents").toStdString());
    box_ = vesko::Vesko().openBox<Value>("storedBox");
  }
  void TearDown() override {
    box_.reset();
    vesko::Vesko().deleteBoxFromDisk("storedBox");
  }

  // The box closed and opened again: its frames then come from the file as it was loaded.
  void reopen() {
    // box_ points to another opening of the box afterwards, so a reference taken from *box_ before
    // the call must not be used after it.
    box_->close();
    box_.reset();
    box_ = vesko::Vesko().openBox<Value>("storedBox");
  }

  Value read(const vesko::Key& key) {
    // The value is moved out of the reference the callback gets, so a list of thousands of maps
    // need not be copied. awaitTask holds the caller until the read has ended.
    return awaitTask(readStored(box_, key, [](Value& value) { return std::move(value); }));
  }

  TempHome home_;
  std::shared_ptr<vesko::BoxImpl<Value>> box_;
};

TEST_F(StoredOffUiThreadTest, ReadsWhatTheBoxHoldsWrittenEitherWayAndAfterReopening) {
  struct Case {
    const char* name;
    Value value;
    bool encodedAhead;
  };
  const std::vector<Case> cases = {
      {"a long list of maps, put", longList(5000), false},
      {"a long list of maps, encoded ahead", longList(5000), true},
      {"a text", Value("one"), true},
      {"an empty list", List{}, true},
      // A date-time is encoded by the store's own adapters: read by the slow way.
      {"a list with a date-time", List{Map{{"at", vesko::DateTime(1700000000000)}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The neighbours are written on either side of the list, the same way in each case, so a list
    // frame of a wrong length or place would show in them after reopening.
    box_->put("before", "kept");
    if (c.encodedAhead) {
      putStored(*box_, framesOf("list", c.value));
    } else {
      box_->put("list", c.value);
    }
    box_->put("after", "kept");
    EXPECT_EQ(read("list"), c.value);
    EXPECT_TRUE(read("absent").isNull());
    reopen();
    EXPECT_EQ(read("list"), c.value);
    EXPECT_EQ(box_->get("before"), Value("kept"));
    EXPECT_EQ(box_->get("after"), Value("kept"));
    // The cases share their keys, so each must start from an empty box.
    box_->clear();
  }
}

TEST_F(StoredOffUiThreadTest, ConvertsOffTheUiThreadWhatTheBoxHeldAtTheCall) {
  box_->put("list", longList(3000, "-old"));
  HeldDecoding held;
  bool offUi = false;
  bool done = false;
  Value seen;
  // The coroutine reaches its captures through this closure, so the closure has to live until the
  // coroutine is done.
  auto reading = [&]() -> QCoro::Task<> {
    QCoro::Task<int> task = readStored(box_, "list", [&](Value& value) {
      offUi = QThread::currentThread() != QCoreApplication::instance()->thread();
      seen = std::move(value);
      return 1;
    });
    co_await std::move(task);
    done = true;
  };
  // A QCoro task starts at the call, so readStored has been entered, with the old list in the box,
  // before the replacement below.
  QCoro::Task<> running = reading();
  // Written while the first read waits for the pool: that read still gets what it asked for.
  replaceStored(*box_, framesOf("list", longList(3000, "-new")));
  held.release();
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_TRUE(offUi);
  EXPECT_EQ(seen, longList(3000, "-old"));
  EXPECT_EQ(read("list"), longList(3000, "-new"));
}

TEST_F(StoredOffUiThreadTest, ReplacingLeavesOnlyTheNewFramesAsAPutWould) {
  box_->put("stale", "gone");
  box_->put("list", longList(10));
  List entries;
  QList<Value> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back(Map{{"id", std::to_string(i)}});
    entries.push_back(Map{{"id", std::to_string(i)}});
  }
  replaceStored(*box_, framesOfList("list", rows));
  // The first round sees the box as written, the second as loaded from its file. The reopening
  // after the second leaves an open box for TearDown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as written" : "after reopening");
    // One entry: replaceStored drops the keys it was not given, here stale, besides overwriting
    // list.
    EXPECT_EQ(box_->length(), 1u);
    EXPECT_FALSE(box_->containsKey("stale"));
    EXPECT_EQ(box_->get("list"), Value(entries));
    reopen();
  }
}

TEST_F(StoredOffUiThreadTest, AVersionChangesWithEveryWriteOfItsKeyAndOnlyThen) {
  box_->put("list", longList(5));
  const StoredVersion first = storedVersion(*box_, "list");
  EXPECT_EQ(storedVersion(*box_, "list"), first);
  (void)read("list");
  EXPECT_EQ(storedVersion(*box_, "list"), first) << "a read is no write";

  box_->put("list", longList(5, "-put"));
  const StoredVersion afterPut = storedVersion(*box_, "list");
  EXPECT_NE(afterPut, first) << "an ordinary put moves the frame";

  // An equal version means the key was not written; a different one does not prove that it was.
  putStored(*box_, framesOf("other", "x"));
  const StoredVersion afterOther = storedVersion(*box_, "list");
  EXPECT_NE(afterOther, afterPut) << "a write through the helpers may have been of any key";

  replaceStored(*box_, framesOf("list", longList(5, "-put")));
  EXPECT_NE(storedVersion(*box_, "list"), afterOther) << "the same value written again";
}

}  // namespace
