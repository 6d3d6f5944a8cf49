// The record store's start-up in the real bundle: two starts over one home
// folder, and a second instance while the first one runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include "driven_bundle.h"

namespace {

using Outcome = BundleOutcome;

class StoreInstancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.ok()) {
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(home_.isValid());
    store_ = QDir(home_.path()).filePath("Documents");
  }

  void TearDown() override { expectStopped(xvfb_); }

  Outcome run() {
    return runBundle(KESTALON_BUNDLE_DIR, bundleEnvironment(xvfb_, home_.path(), true));
  }

  bool exists(const char* file) const { return QFile::exists(QDir(store_).filePath(file)); }
  void write(const char* file, const QByteArray& bytes) const {
    QFile f(QDir(store_).filePath(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QMap<QString, QByteArray> boxFiles() const {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(store_).entryList({"*.vesko"}, QDir::Files)) {
      QFile f(QDir(store_).filePath(name));
      f.open(QIODevice::ReadOnly);
      files[name] = f.readAll();
    }
    return files;
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QString store_;
};

TEST_F(StoreInstancesTest, SecondStartKeepsTeamPlansAndDeletesPlansAndAnnouncements) {
  Outcome first = run();
  ASSERT_EQ(first.exitCode, 0) << first.out.toStdString() << first.err.toStdString();
  EXPECT_TRUE(exists("mybox.vesko") && exists("item.vesko") && exists("notifications.vesko"));

  // Box files with no frames are empty boxes; the team plans' bytes must survive as they are.
  write("planbox.vesko", {});
  write("annous.vesko", {});
  write("teamplanbox.vesko", "team plans");
  Outcome second = run();
  ASSERT_EQ(second.exitCode, 0) << second.out.toStdString() << second.err.toStdString();
  EXPECT_FALSE(exists("planbox.vesko"));
  EXPECT_FALSE(exists("annous.vesko"));
  EXPECT_EQ(boxFiles().value("teamplanbox.vesko"), "team plans");
}

TEST_F(StoreInstancesTest, SecondInstanceExitsWithOneAndLeavesTheFirstOnesBoxes) {
  DrivenBundle running(bundleEnvironment(xvfb_, home_.path(), false));
  // The last box of the start-up is open once its file exists.
  for (int i = 0; i < 300 && !exists("notifications.vesko"); ++i) {
    QThread::msleep(100);
  }
  ASSERT_TRUE(exists("notifications.vesko"));
  QThread::msleep(500);
  const QMap<QString, QByteArray> before = boxFiles();

  const Outcome second = run();
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_TRUE(second.err.contains("The application failed to start")) << second.err.toStdString();
  EXPECT_FALSE(second.out.contains("first frame")) << second.out.toStdString();
  EXPECT_EQ(boxFiles(), before);
  EXPECT_TRUE(running.running());
  EXPECT_EQ(running.quit(), 0) << running.err().toStdString();
}

}  // namespace
