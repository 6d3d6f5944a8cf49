// The real bundle, started as a user would, under a private X server.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "driven_bundle.h"

namespace {

using Outcome = BundleOutcome;

// Copies the bundle into a folder of its own, so that a test may break it.
bool copyBundle(const QString& to) {
  const QDir from(QStringLiteral(KESTALON_BUNDLE_DIR));
  QProcess copy;
  // The trailing "/." copies the folder's contents into the existing target rather than a
  // subfolder of it, and -a keeps links and permissions, so the copy can still be run.
  copy.start(QStringLiteral("cp"), {QStringLiteral("-a"), from.path() + "/.", to});
  return copy.waitForFinished(30000) && copy.exitCode() == 0;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.ok()) {
      // Leaves SetUp at once: the body is not run, but TearDown still is.
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(home_.isValid());
  }
  void TearDown() override { expectStopped(xvfb_); }

  Outcome start(const QString& bundle) {
    return runBundle(bundle, bundleEnvironment(xvfb_, home_.path(), true), {"--an-argument"});
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
};

TEST_F(StartupTest, WindowOpensOnItsFirstFrameAndClosesWithZero) {
  const Outcome run = start(KESTALON_BUNDLE_DIR);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("first frame: window 1280x720+10+10")) << run.out.toStdString();
}

// The product carries no trace of the end-to-end driver.
TEST(BundleTest, HoldsNoTestDriver) {
  const QDir bundle(QStringLiteral(KESTALON_BUNDLE_DIR));
  // Hidden is needed because QDir::Files alone passes over dot files, and such a leftover should
  // be found as well.
  QDirIterator it(bundle.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    // Only the names inside the bundle: the checkout's own folder may hold the word.
    EXPECT_FALSE(bundle.relativeFilePath(it.next()).contains("e2e")) << it.filePath().toStdString();
  }
  QFile library(QStringLiteral(KESTALON_BUNDLE_DIR "/data/app.so"));
  ASSERT_TRUE(library.open(QIODevice::ReadOnly));
  const QByteArray bytes = library.readAll();
  // A literal used by the library's code would sit in it as plain bytes, so a raw search finds it
  // without loading anything.
  for (const char* trace : {"KESTALON_E2E", "e2e: ", "e2e_driver"}) {
    EXPECT_FALSE(bytes.contains(trace)) << trace;
  }
}

TEST_F(StartupTest, EmptyDriverVariableLoadsNothing) {
  QProcessEnvironment env = bundleEnvironment(xvfb_, home_.path(), true);
  // Set but empty is a case apart from unset; it must count as no driver, with a normal run and no
  // driver output.
  env.insert("KESTALON_E2E_DRIVER", "");
  const Outcome run = runBundle(KESTALON_BUNDLE_DIR, env);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("e2e:")) << run.err.toStdString();
}

TEST_F(StartupTest, BrokenApplicationLibraryExitsWithOne) {
  QTemporaryDir bundle;
  ASSERT_TRUE(copyBundle(bundle.path()));
  QFile library(bundle.path() + "/data/app.so");
  // Truncating keeps the file in place but leaves only the text below, so the failure comes from
  // loading the library and not from a missing file.
  ASSERT_TRUE(library.open(QIODevice::WriteOnly | QIODevice::Truncate));
  library.write("not a library");
  // Flushes the text to disk before the bundle starts and reads the file.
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
  // Valid JSON, so the settings can be parsed, and the start-up fails later, when the options are
  // refused.
  settings.write(R"({"app_services": {"api_key": "too short"}})");
  settings.close();

  const Outcome run = start(bundle.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.contains("refuses its options")) << run.out.toStdString();
  EXPECT_TRUE(run.err.contains("The application failed to start")) << run.err.toStdString();
  EXPECT_FALSE(run.out.contains("first frame"));
}

}  // namespace

namespace {

// Started from the desktop, a failed start-up shows its reason, and ends with
// 1 once the box is closed.
TEST_F(StartupTest, FailedStartUpShowsItsReasonInAMessageBox) {
  struct Case {
    const char* name;
    QByteArray settings;  // empty: no settings file at all
    const char* reason;
  };
  // The two cases fail at different stages: without a file the options are refused, while the text
  // cut off after the colon does not parse at all.
  const Case cases[] = {
      {"missing", {}, "refuses its options"},
      {"damaged", "{\"api_base\": ", "are not a JSON object"},
  };
  for (const Case& c : cases) {
    QTemporaryDir bundle;
    ASSERT_TRUE(copyBundle(bundle.path()));
    QFile settings(bundle.path() + "/data/deployment.json");
    if (c.settings.isEmpty()) {
      // The copied bundle brings a settings file along, so the case without one has to remove it.
      ASSERT_TRUE(settings.remove());
    } else {
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
      settings.write(c.settings);
      settings.close();
    }
    QProcessEnvironment env = bundleEnvironment(xvfb_, home_.path(), false);
    env.insert("KESTALON_MESSAGE_BOX_CLOSE_MS", "60000");  // a bound, should the test fail
    DrivenBundle app(env, bundle.path());
    EXPECT_TRUE(app.reportShows("modal", "The application failed to start")) << c.name;
    EXPECT_TRUE(app.reportShows("modal", c.reason)) << c.name << app.err().toStdString();
    EXPECT_TRUE(app.grab(QString("startup_failure_%1.png").arg(c.name)));
    // Checked before the close is sent, so that an exit on its own cannot pass for an answer to
    // it.
    EXPECT_TRUE(app.running()) << "the box waits for the user";
    app.send("close");
    EXPECT_EQ(app.waitForExit(), 1) << c.name;
  }
}

}  // namespace
