// Failures injected through the file layer: short writes, a full disk, a truncation that fails,
// compactions that fail before and after their file is complete, and a damaged file that cannot
// be kept aside.

#include <filesystem>

#include <gtest/gtest.h>

#include "bytes.h"
#include "support.h"
#include "vesko/errors.h"

namespace vesko::test {
namespace {

class FaultTest : public ::testing::Test {
 protected:
  FaultTest() {
    engine.init(dir.path(), events.dispatcher(), fs);
    box = engine.openBox<Value>("b");
    box->put(1, "one");
    box->put(2, "two");
  }

  std::uint64_t fileSize() { return std::filesystem::file_size(dir.file("b.vesko")); }

  // What a fresh engine on the real file system finds in the file.
  std::map<std::string, std::string> reopened() {
    box->close();
    VeskoImpl other;
    other.init(dir.path());
    std::map<std::string, std::string> out;
    std::string printed = capturedStdout([&] {
      auto b = other.openBox<Value>("b");
      for (const Frame& f : b->keystore().frames()) {
        out[f.key.toString()] = f.value.toString();
      }
    });
    lastNotice = printed;
    return out;
  }

  void expectUnchanged(std::uint64_t size) {
    EXPECT_EQ(fileSize(), size);
    EXPECT_EQ(box->length(), 2u);
    EXPECT_EQ(box->get(1), Value("one"));
    EXPECT_EQ(box->get(2), Value("two"));
    EXPECT_FALSE(box->containsKey(3));
  }

  TempDir dir;
  EventQueue events;
  std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
  VeskoImpl engine;
  std::shared_ptr<BoxImpl<Value>> box;
  std::string lastNotice;
};

TEST_F(FaultTest, AShortWriteThenAnIoErrorLeavesMemoryAndFileAsBefore) {
  std::uint64_t size = fileSize();
  fs->shortWriteThenError(5);
  EXPECT_THROW(box->putAll({{1, "changed"}, {3, "three"}}), FileSystemError);
  expectUnchanged(size);
  // The next batch lands where the failed one began.
  box->put(4, "four");
  EXPECT_EQ(box->keystore().get(4)->offset, static_cast<std::int64_t>(size));
  auto found = reopened();
  EXPECT_EQ(lastNotice, "");
  EXPECT_EQ(found, (std::map<std::string, std::string>{{"1", "one"}, {"2", "two"}, {"4", "four"}}));
}

TEST_F(FaultTest, AFullDiskLeavesMemoryAndFileAsBefore) {
  std::uint64_t size = fileSize();
  fs->setDiskCapacity(size + 10);
  EXPECT_THROW(box->put(3, std::string(100, 'x')), FileSystemError);
  expectUnchanged(size);
  EXPECT_THROW(box->delete_(1), FileSystemError);  // a 13-byte frame does not fit either
  expectUnchanged(size);
  fs->setDiskCapacity(std::nullopt);
  box->put(3, "three");
  EXPECT_EQ(reopened(),
            (std::map<std::string, std::string>{{"1", "one"}, {"2", "two"}, {"3", "three"}}));
  EXPECT_EQ(lastNotice, "");
}

TEST_F(FaultTest, WhenTheFileCannotBeCutBackTheBoxTakesNoMoreWrites) {
  std::uint64_t size = fileSize();
  fs->shortWriteThenError(5);
  fs->failTruncate(true);
  EXPECT_THROW(box->put(3, "three"), FileSystemError);
  EXPECT_EQ(box->length(), 2u);
  EXPECT_GT(fileSize(), size);  // the five bytes stay
  fs->failTruncate(false);
  for (auto op : std::vector<std::function<void()>>{
           [&] { box->put(4, "four"); }, [&] { box->clear(); }, [&] { box->delete_(1); }}) {
    try {
      op();
      ADD_FAILURE() << "written";
    } catch (const VeskoError& e) {
      EXPECT_STREQ(e.what(),
                   "The box file could not be restored after a failed write; the box takes no "
                   "more writes.");
    }
  }
  EXPECT_EQ(box->get(1), Value("one"));
  // The next open cuts the stray bytes off and has exactly the acknowledged records.
  EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"1", "one"}, {"2", "two"}}));
  EXPECT_EQ(lastNotice, "Recovering corrupted box.\n");
}

TEST_F(FaultTest, AnEncodingFailureChangesNothing) {
  std::uint64_t size = fileSize();
  int writes = fs->writeCalls();
  box->changeNotifier().listen([](const BoxEvent&) {});
  EXPECT_THROW(box->putAll({{1, "changed"}, {3, std::make_shared<Tag>("unknown")}}), VeskoError);
  EXPECT_THROW(box->put(-1, "negative key"), VeskoError);
  expectUnchanged(size);
  EXPECT_EQ(fs->writeCalls(), writes);
  EXPECT_EQ(events.pending(), 0u);
}

TEST_F(FaultTest, ACompactionThatFailsBeforeItsRenameLeavesTheBoxFile) {
  fs->failFlush(true);
  std::uint64_t size;
  for (int i = 0; i < 60; ++i) {
    box->put(1, i);
  }
  size = fileSize();
  // The 61st dead frame asks for a compaction, which fails; the write itself is stored.
  EXPECT_THROW(box->put(1, "last"), FileSystemError);
  EXPECT_EQ(box->get(1), Value("last"));
  EXPECT_GT(fileSize(), size);
  EXPECT_TRUE(fileExists(dir.file("b.veskoc")));
  // A failed compaction is not retried by this storage.
  fs->failFlush(false);
  box->put(1, "after");
  EXPECT_TRUE(fileExists(dir.file("b.veskoc")));
  EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"1", "after"}, {"2", "two"}}));
  EXPECT_FALSE(fileExists(dir.file("b.veskoc")));
}

TEST_F(FaultTest, AFailedRenameKeepsTheBoxWorkingOnItsOldFile) {
  fs->failRename(true);
  for (int i = 0; i < 60; ++i) {
    box->put(1, i);
  }
  EXPECT_THROW(box->put(1, "last"), FileSystemError);
  fs->failRename(false);
  box->put(2, "second");
  EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"1", "last"}, {"2", "second"}}));
}

TEST_F(FaultTest, ADamagedFileThatCannotBeKeptAsideIsNotCut) {
  box->close();
  ByteVec damaged = readFile(dir.file("b.vesko"));
  damaged.back() ^= 0x01;  // the last frame's check sum
  writeFile(dir.file("b.vesko"), damaged);
  const std::string copy = dir.file("b.vesko.damaged");
  const struct {
    const char* fault;
    std::function<void(bool)> inject;
  } cases[] = {{"flush", [&](bool on) { fs->failFlush(on); }},
               {"rename", [&](bool on) { fs->failRename(on); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    c.inject(true);
    VeskoImpl other;
    other.init(dir.path(), nullptr, fs);
    capturedStdout([&] {
      EXPECT_THROW(other.openBox<Value>("b", OpenOptions{.keepDamagedCopy = true}),
                   FileSystemError);
    });
    c.inject(false);
    EXPECT_FALSE(other.isBoxOpen("b"));
    EXPECT_EQ(readFile(dir.file("b.vesko")), damaged);
    EXPECT_FALSE(fileExists(copy));
    EXPECT_FALSE(fileExists(copy + ".part"));
  }
  // Once the copy can be made, the cut follows.
  VeskoImpl other;
  other.init(dir.path(), nullptr, fs);
  std::shared_ptr<BoxImpl<Value>> reopenedBox;
  capturedStdout(
      [&] { reopenedBox = other.openBox<Value>("b", OpenOptions{.keepDamagedCopy = true}); });
  EXPECT_EQ(reopenedBox->damagedCopy(), copy);
  EXPECT_EQ(readFile(copy), damaged);
  EXPECT_EQ(reopenedBox->length(), 1u);
}

}  // namespace
}  // namespace vesko::test
