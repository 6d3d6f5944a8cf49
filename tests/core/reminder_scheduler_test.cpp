/*
 * Drives the process-wide reminder scheduler on a clock moved by hand and checks when reminders
 * fire, what survives a reopening of the file, and how damaged, unwritable and unreadable files
 * are treated. The fixture opens a file in a temporary home; a test then schedules, moves now_ and
 * calls checkDue(), as moving the clock alone shows nothing. The scheduler outlives the tests, so
 * what is still pending is cancelled after each.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "file_mode.h"
#include "reminder_fixture.h"

namespace {

class ReminderSchedulerTest : public ReminderFixture {
 protected:
  ReminderSchedulerTest() : ReminderFixture(QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC)) {}

  // The due time counts from now_ at the moment of the call: at(1, 10) made at 09:00 is due at
  // 09:10.
  ReminderScheduler::Reminder at(int id, int minutes) {
    return {id, now_.addSecs(minutes * 60), QString("task %1").arg(id), "notes"};
  }
};

TEST_F(ReminderSchedulerTest, FiresAtItsTimeAndNotWhenCancelled) {
  QSignalSpy spy(&scheduler(), &ReminderScheduler::reminderShown);
  scheduler().schedule(at(1, 10));
  scheduler().schedule(at(2, 20));
  scheduler().cancel(2);

  now_ = now_.addSecs(9 * 60);
  scheduler().checkDue();
  EXPECT_EQ(spy.count(), 0);

  // Now 09:24, past both 09:10 and 09:20, so a count of one means that reminder 2 was really
  // cancelled and is not merely still to come.
  now_ = now_.addSecs(15 * 60);
  scheduler().checkDue();
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
  EXPECT_TRUE(scheduler().pending().isEmpty()) << "shown once, then forgotten";
}

TEST_F(ReminderSchedulerTest, ReminderScheduledBeforeARestartFiresAfterIt) {
  scheduler().schedule(at(7, 30));
  scheduler().schedule(at(8, 60 * 24));
  scheduler().schedule(at(8, 90));  // the same id replaces the earlier one

  // A new run: the scheduler reads its file again.
  scheduler().open(path_);
  ASSERT_EQ(scheduler().pending().size(), 2);
  QSignalSpy spy(&scheduler(), &ReminderScheduler::reminderShown);
  now_ = now_.addSecs(60 * 60);  // the first fell due while the application was closed
  // Opening shows overdue reminders by itself, without checkDue(). It is 10:00: past 09:30 for
  // reminder 7, before 10:30 for reminder 8.
  scheduler().open(path_);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 7);
  // 10:31 is past the replacement's time but far short of the 24 hours first asked for, so only
  // the replacement can fire here.
  now_ = now_.addSecs(31 * 60);
  scheduler().checkDue();
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), 8);
}

TEST_F(ReminderSchedulerTest, EachDamagedFileIsKeptAsideUnderItsOwnName) {
  // The first is not JSON at all, the second is valid JSON of the wrong shape; both must be set
  // aside.
  const QByteArray damaged[] = {"{not json", "{\"also\": \"not a list\"}"};
  for (const QByteArray& bytes : damaged) {
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    testing::internal::CaptureStdout();
    scheduler().open(path_);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(scheduler().pending().isEmpty());
  }
  QStringList kept;
  for (const QFileInfo& aside : QDir(home_.path()).entryInfoList({"reminders.json.damaged*"})) {
    QFile file(aside.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    kept << QString::fromUtf8(file.readAll());
  }
  // Sorted so that the names given to the copies do not matter; a quote sorts before the letter n.
  kept.sort();
  EXPECT_EQ(kept, (QStringList{"{\"also\": \"not a list\"}", "{not json"}));
}

TEST_F(ReminderSchedulerTest, TheFileIsTheOwnersAlone) {
  scheduler().schedule(at(4, 5));
  EXPECT_EQ(fileMode(path_), 0600);
}

TEST_F(ReminderSchedulerTest, AFileThatCannotBeWrittenRefusesTheReminder) {
  scheduler().open(home_.path());  // a folder: never a writable file
  EXPECT_THROW(scheduler().schedule(at(3, 5)), std::runtime_error);
  EXPECT_TRUE(scheduler().pending().isEmpty());
}

// A file that exists but cannot be read now may be whole: it is never replaced
// by the next save (which would lose what it keeps), and the reason is said.
class UnreadableReminders : public ReminderSchedulerTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(UnreadableReminders, AreLeftAsTheyAreAndSaidSo) {
  const bool folderInItsPlace = GetParam();
  if (!folderInItsPlace && ::geteuid() == 0) {
    GTEST_SKIP() << "root reads a file without read permission";
  }
  scheduler().schedule(at(5, 30));
  if (folderInItsPlace) {
    QFile::remove(path_);
    ASSERT_TRUE(QDir().mkpath(path_));
  } else {
    // The owner may still write, so the file's mode alone would not stop a save from overwriting
    // it.
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::WriteOwner));
  }

  testing::internal::CaptureStdout();
  scheduler().open(path_);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("cannot be read"), std::string::npos) << printed;
  EXPECT_TRUE(scheduler().unreadableReason().contains("left as it is"));
  try {
    scheduler().schedule(at(6, 40));
    ADD_FAILURE() << "the reminder was taken although it cannot be kept";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be read"), std::string::npos);
  }
  // Unlike a damaged file, an unreadable one is not moved aside.
  EXPECT_TRUE(QDir(home_.path()).entryList({"reminders.json.damaged*"}).isEmpty());
  if (folderInItsPlace) {
    EXPECT_TRUE(QFileInfo(path_).isDir());
    QDir(path_).removeRecursively();
  } else {
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner));
    scheduler().open(path_);
    ASSERT_EQ(scheduler().pending().size(), 1) << "the file kept its reminder";
    EXPECT_EQ(scheduler().pending().first().id, 5);
  }
  // Leaves the shared scheduler on a path that is readable or free again before the fixture
  // cancels what is pending.
  scheduler().open(path_);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         UnreadableReminders,
                         ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FolderInItsPlace" : "NoReadPermission";
                         });

}  // namespace
