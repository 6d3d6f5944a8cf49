// The real bundle, started as a user would, under a private X server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "xvfb.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// Copies the bundle into a folder of its own, so that a test may break it.
bool copyBundle(const QString& to) {
  const QDir from(QStringLiteral(KESTALON_BUNDLE_DIR));
  QProcess copy;
  copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), from.path() + "/.", to});
  return copy.waitForFinished(30000) && copy.exitCode() == 0;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.ok()) {
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(home_.isValid());
  }

  Outcome start(const QString& bundle) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", xvfb_.display());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home_.path());
    env.insert("XDG_DATA_HOME", home_.path() + "/.local/share");
    env.insert("XDG_RUNTIME_DIR", home_.path());
    env.insert("KESTALON_EXIT_AFTER_FIRST_FRAME", "1");
    process.setProcessEnvironment(env);
    // Another working folder: the bundle must find its files by itself.
    process.setWorkingDirectory(QDir::tempPath());
    process.start(bundle + "/kestalon", {"--an-argument"});
    Outcome run;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      run.err = "timed out";
      return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
};

TEST_F(StartupTest, WindowOpensOnItsFirstFrameAndClosesWithZero) {
  const Outcome run = start(KESTALON_BUNDLE_DIR);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("first frame: window 1280x720+10+10")) << run.out.toStdString();
}

TEST_F(StartupTest, BrokenApplicationLibraryExitsWithOne) {
  QTemporaryDir bundle;
  ASSERT_TRUE(copyBundle(bundle.path()));
  QFile library(bundle.path() + "/data/app.so");
  ASSERT_TRUE(library.open(QIODevice::WriteOnly | QIODevice::Truncate));
  library.write("not a library");
  library.close();

  const Outcome run = start(bundle.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("Cannot load the application library")) << run.err.toStdString();
  EXPECT_FALSE(run.out.contains("first frame"));
}

TEST_F(StartupTest, FailedStartUpShowsNoWindowAndExitsWithOne) {
  QTemporaryDir bundle;
  ASSERT_TRUE(copyBundle(bundle.path()));
  QFile settings(bundle.path() + "/data/deployment.json");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
  settings.write(R"({"app_services": {"api_key": "too short"}})");
  settings.close();

  const Outcome run = start(bundle.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains("refuses its options")) << run.out.toStdString();
  EXPECT_TRUE(run.err.contains("The application failed to start")) << run.err.toStdString();
  EXPECT_FALSE(run.out.contains("first frame"));
}

}  // namespace
