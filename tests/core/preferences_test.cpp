/*
 * Checks a preferences store that keeps typed values in memory and writes them to a JSON file
 * later. Setters change memory at once; stored() waits for the pending write through the event
 * loop, while flush() writes before it returns. Tests usually reopen the same path with a second
 * store to see what really reached the disk. The rest covers files that are damaged, unreadable or
 * impossible to write, and the permissions of what the store creates. Each test works in its own
 * temporary home.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "await.h"
#include "file_mode.h"
#include "services/preferences.h"
#include "temp_home.h"

namespace {

// A value is read back under the type it was stored with; asking for another type gives nullopt
// rather than a conversion.
TEST(Preferences, TypedValuesSurviveARestart) {
  TempHome home;
  const QString path = QDir(home.path()).filePath("prefs/preferences.json");
  const QString arabic = QString::fromUtf8("\u0628\u063a\u062f\u0627\u062f");
  {
    auto prefs = Preferences::open(path);
    EXPECT_TRUE(prefs->getKeys().isEmpty());
    prefs->setBool("logedIn", true);
    // 2^60 + 1 has no exact double form, so it would come back changed if the store passed
    // integers through JSON's floating-point numbers.
    prefs->setInt("big", (qint64(1) << 60) + 1);
    prefs->setDouble("ratio", 0.1);
    prefs->setString("zone", arabic);
    prefs->setStringList("topicList", {"allUsers", "acme1"});
    // Set and removed before any write, so the key must not appear after reopening.
    prefs->setString("gone", "x");
    prefs->remove("gone");
    EXPECT_TRUE(prefs->flush());
  }
  auto prefs = Preferences::open(path);
  // The keys come back sorted by name, not in the order they were set.
  EXPECT_EQ(prefs->getKeys(), (QStringList{"big", "logedIn", "ratio", "topicList", "zone"}));
  EXPECT_EQ(prefs->getBool("logedIn"), true);
  EXPECT_EQ(prefs->getInt("big"), (qint64(1) << 60) + 1);
  EXPECT_EQ(prefs->getDouble("ratio"), 0.1);
  EXPECT_EQ(prefs->getString("zone"), arabic);
  EXPECT_EQ(prefs->getStringList("topicList"), (QStringList{"allUsers", "acme1"}));
  EXPECT_EQ(prefs->getString("logedIn"), std::nullopt) << "another type answers nothing";
  EXPECT_EQ(prefs->textOf("big"), QString::number((qint64(1) << 60) + 1));
  EXPECT_EQ(prefs->textOf("absent"), "null");

  prefs->clear();
  EXPECT_TRUE(prefs->flush());
  EXPECT_TRUE(Preferences::open(path)->getKeys().isEmpty());
}

TEST(Preferences, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  // Besides broken JSON, this covers valid JSON of the wrong shape: an array at the top, an int
  // whose value is text, and a format number other than 1.
  const QByteArray damaged[] = {
      "{\"format\":1,\"values\":{\"a\":{\"type\":\"bool\",\"value\":tr",  // cut short
      "[1,2,3]",
      "{\"format\":1,\"values\":{\"a\":{\"type\":\"int\",\"value\":\"x\"}}}",
      "{\"format\":9,\"values\":{}}",
  };
  for (const QByteArray& bytes : damaged) {
    TempHome home;
    const QString path = QDir(home.path()).filePath("preferences.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    // The store reports damage on standard output, so the output is captured to check the message.
    testing::internal::CaptureStdout();
    auto prefs = Preferences::open(path);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(prefs->getKeys().isEmpty()) << bytes.constData();
    EXPECT_NE(out.find("is damaged"), std::string::npos) << out;
    QFile aside(path + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << bytes.constData();
    EXPECT_EQ(aside.readAll(), bytes);
    // The damaged file is moved, not copied: its bytes are now under ".damaged" and the original
    // name is free for the new store.
    EXPECT_FALSE(QFile::exists(path));
    prefs->setString("a", "b");
    EXPECT_TRUE(prefs->flush());
    EXPECT_EQ(Preferences::open(path)->getString("a"), "b");
  }
}

// The second damaged file must get a different name, or it would overwrite the first one kept
// aside. The pattern's trailing star allows for that name.
TEST(Preferences, TwoDamagedFilesAreBothKept) {
  TempHome home;
  const QString path = QDir(home.path()).filePath("preferences.json");
  for (const QByteArray& bytes : {QByteArray("{first"), QByteArray("{second")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    testing::internal::CaptureStdout();
    Preferences::open(path);
    testing::internal::GetCapturedStdout();
  }
  EXPECT_EQ(QDir(home.path()).entryList({"preferences.json.damaged*"}).size(), 2);
}

TEST(Preferences, ABurstOfWritesAnswersAtOnceAndMakesOneFileWrite) {
  TempHome home;
  const QString path = QDir(home.path()).filePath("preferences.json");
  auto prefs = Preferences::open(path);
  // Ten changes in one turn of the event loop are gathered into a single write. Reads see them
  // immediately, because they are answered from memory.
  for (int i = 0; i < 10; ++i) {
    prefs->setString(QString("key%1").arg(i), QString::number(i));
  }
  EXPECT_EQ(prefs->getString("key9"), "9");
  EXPECT_EQ(prefs->diskWrites(), 0) << "nothing is written on the caller's turn";

  EXPECT_TRUE(awaitTask(prefs->stored()));
  EXPECT_EQ(prefs->diskWrites(), 1);
  EXPECT_EQ(Preferences::open(path)->getKeys().size(), 10);

  // A set and a remove together cost one more write, which takes the count from 1 to 2.
  prefs->setBool("logedIn", true);
  prefs->remove("key0");
  EXPECT_TRUE(awaitTask(prefs->stored()));
  EXPECT_EQ(prefs->diskWrites(), 2);
  EXPECT_TRUE(awaitTask(prefs->stored())) << "nothing new: nothing to wait for";
  EXPECT_EQ(prefs->diskWrites(), 2);
}

// No event loop runs here, so flush() alone must bring the pending change to disk, as it has to
// when the program ends.
TEST(Preferences, PendingWritesReachTheFileAtTheFinalFlush) {
  TempHome home;
  const QString path = QDir(home.path()).filePath("preferences.json");
  auto prefs = Preferences::open(path);
  prefs->setString("username", "Rana");
  EXPECT_TRUE(prefs->flush());
  EXPECT_EQ(Preferences::open(path)->getString("username"), "Rana");
  EXPECT_EQ(prefs->diskWrites(), 1);
}

TEST(Preferences, FilesAndNewFoldersAreTheOwnersAlone) {
  TempHome home;
  // Neither "data" nor the folder inside it exists yet, so the store has to create both, and both
  // must end up with mode 0700.
  const QString folder = QDir(home.path()).filePath("data/kestalon");
  const QString path = folder + "/preferences.json";
  auto prefs = Preferences::open(path);
  prefs->setBool("isDarkMode", true);
  ASSERT_TRUE(awaitTask(prefs->stored()));
  EXPECT_EQ(fileMode(path), 0600);
  EXPECT_EQ(fileMode(folder), 0700);
  EXPECT_EQ(fileMode(QDir(home.path()).filePath("data")), 0700);

  // A file left readable by an earlier version becomes the owner's at the next write.
  ASSERT_TRUE(QFile::setPermissions(
      path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
  // A changed value, so that there is something to write and the mode is set anew.
  prefs->setBool("isDarkMode", false);
  ASSERT_TRUE(awaitTask(prefs->stored()));
  EXPECT_EQ(fileMode(path), 0600);
}

// Two ways to make a write fail while an existing store stays open.
enum class Breakage { readOnlyFolder, folderReplacedByAFile };

class FailedWrite : public ::testing::TestWithParam<Breakage> {
 protected:
  void SetUp() override {
    // Permission bits do not stop root, so the write would succeed and the case would prove
    // nothing.
    if (GetParam() == Breakage::readOnlyFolder && ::geteuid() == 0) {
      GTEST_SKIP() << "root writes into a read-only folder";
    }
    folder_ = QDir(home_.path()).filePath("conf");
    path_ = folder_ + "/preferences.json";
    // Leaves a good file with "old" on disk, the state a failed write must not harm.
    auto old = Preferences::open(path_);
    old->setString("username", "old");
    ASSERT_TRUE(old->flush());
  }

  // Either takes the write permission from the folder, so no file can be created in it, or moves
  // the folder away and puts a plain file under its name, so the path leads nowhere.
  void breakFolder() {
    if (GetParam() == Breakage::readOnlyFolder) {
      ASSERT_TRUE(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner));
    } else {
      ASSERT_TRUE(QDir().rename(folder_, folder_ + ".away"));
      QFile file(folder_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }

  void repairFolder() {
    if (GetParam() == Breakage::readOnlyFolder) {
      ASSERT_TRUE(
          QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
      // The plain file has to go first, since the folder cannot take its name back while it is
      // there.
      ASSERT_TRUE(QFile::remove(folder_));
      ASSERT_TRUE(QDir().rename(folder_ + ".away", folder_));
    }
  }

  TempHome home_;
  QString folder_;
  QString path_;
};

TEST_P(FailedWrite, IsReportedWithItsReasonAndTheNextStartShowsTheOldState) {
  auto prefs = Preferences::open(path_);
  QStringList reasons;
  prefs->setFailureReporter([&](const QString& reason) { reasons << reason; });
  breakFolder();

  prefs->setString("username", "new");
  EXPECT_FALSE(awaitTask(prefs->stored()));
  EXPECT_EQ(prefs->getString("username"), "new") << "memory keeps the change";
  // One report for two failed writes: the second fails for the same reason and adds nothing to the
  // list, yet stored() and flush() still answer false.
  ASSERT_EQ(reasons.size(), 1);
  EXPECT_FALSE(reasons.first().isEmpty());
  prefs->setString("zone", "z");
  EXPECT_FALSE(awaitTask(prefs->stored()));
  EXPECT_EQ(reasons.size(), 1) << "the same failure is told once";
  EXPECT_FALSE(prefs->flush());
  // The store is destroyed while the folder is still broken, so its unsaved "new" cannot reach the
  // file after the repair.
  prefs.reset();

  repairFolder();
  EXPECT_EQ(Preferences::open(path_)->getString("username"), "old");
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FailedWrite,
                         ::testing::Values(Breakage::readOnlyFolder,
                                           Breakage::folderReplacedByAFile),
                         [](const ::testing::TestParamInfo<Breakage>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names.
                           return info.param == Breakage::readOnlyFolder ? "ReadOnlyFolder"
                                                                         : "FolderReplacedByAFile";
                         });

enum class Unreadable { directoryInItsPlace, noReadPermission };

class UnreadableFile : public ::testing::TestWithParam<Unreadable> {};

// A file that cannot be read is not treated as damaged: open() throws, and nothing is moved aside,
// since the content may be perfectly good.
TEST_P(UnreadableFile, IsKeptAndTheOpenSaysWhy) {
  if (GetParam() == Unreadable::noReadPermission && ::geteuid() == 0) {
    GTEST_SKIP() << "root reads a file without read permission";
  }
  TempHome home;
  const QString path = QDir(home.path()).filePath("preferences.json");
  const QByteArray whole = R"({"format":1,"values":{"logedIn":{"type":"bool","value":true}}})";
  if (GetParam() == Unreadable::directoryInItsPlace) {
    // Makes a folder at the very path where the file is expected.
    ASSERT_TRUE(QDir().mkpath(path));
  } else {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole);
    file.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
  }

  // Stays empty if open() does not throw, and then the search for the message fails the test.
  std::string reason;
  try {
    Preferences::open(path);
  } catch (const std::exception& error) {
    reason = error.what();
  }

  EXPECT_NE(reason.find("cannot be read"), std::string::npos) << reason;
  EXPECT_TRUE(QDir(home.path()).entryList({"preferences.json.damaged*"}).isEmpty());
  if (GetParam() == Unreadable::noReadPermission) {
    // With the read permission back, the stored value must still be there, which proves that the
    // failed open changed nothing.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(Preferences::open(path)->getBool("logedIn"), true) << "the file is whole";
  } else {
    EXPECT_TRUE(QFileInfo(path).isDir());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         UnreadableFile,
                         ::testing::Values(Unreadable::directoryInItsPlace,
                                           Unreadable::noReadPermission),
                         [](const ::testing::TestParamInfo<Unreadable>& info) {
                           return info.param == Unreadable::directoryInItsPlace
                                      ? "DirectoryInItsPlace"
                                      : "NoReadPermission";
                         });

}  // namespace
