#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "process_end.h"
#include "stays_local.h"
#include "xvfb.h"

// How a run of the bundle ended.
struct BundleOutcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// The environment of a bundle started as a user would, on `xvfb` with its
// home, data, settings and runtime folders in `home`. A message box about a
// failed start closes itself at once.
inline QProcessEnvironment bundleEnvironment(const Xvfb& xvfb,
                                             const QString& home,
                                             bool exitAfterFirstFrame) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", xvfb.display());
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("HOME", home);
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_CACHE_HOME", home + "/.cache");
  env.insert("XDG_RUNTIME_DIR", home);
  // No desktop session bus: reminders show in the window, as the roads expect. An
  // address where no bus can be, not none: without one the bus library may start
  // a bus daemon of its own for the display, which no test would ever end.
  env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(kNoSessionBus));
  // A run that is given no backend of its own is refused on the machine.
  env.insert("KESTALON_API_BASE", "http://127.0.0.1:9");
  env.insert("KESTALON_TIME_SERVER", "127.0.0.1:9");
  env.remove("KESTALON_E2E_DRIVER");
  env.remove("KESTALON_E2E_SHOTS");
  env.insert("KESTALON_MESSAGE_BOX_CLOSE_MS", "0");
  if (exitAfterFirstFrame) {
    env.insert("KESTALON_EXIT_AFTER_FIRST_FRAME", "1");
  } else {
    env.remove("KESTALON_EXIT_AFTER_FIRST_FRAME");
  }
  return env;
}

// Adds the end-to-end driver to a bundle's environment: the launcher loads it
// from its own library, and its pictures go to `shots` only.
inline void addTestDriver(QProcessEnvironment& env, const QString& shots) {
  env.insert("KESTALON_E2E_DRIVER", QStringLiteral(KESTALON_E2E_DRIVER_LIBRARY));
  env.insert("KESTALON_E2E_SHOTS", shots);
}

// Runs `bundle`/kestalon to its end (at most a minute) from another working
// folder, so that the bundle must find its files by itself; the test fails
// when the run printed a sanitizer report.
inline BundleOutcome runBundle(const QString& bundle,
                               const QProcessEnvironment& env,
                               const QStringList& arguments = {}) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(QDir::tempPath());
  process.start(bundle + "/kestalon", arguments);
  BundleOutcome outcome;
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    outcome.err = "timed out";
    return outcome;
  }
  outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  outcome.out = QString::fromUtf8(process.readAllStandardOutput());
  outcome.err = QString::fromUtf8(process.readAllStandardError());
  // The test checks the exit code; a report, which a failed start's 1 would hide, fails it here.
  const QString report = sanitizerReport(outcome.err);
  EXPECT_TRUE(report.isEmpty()) << report.toStdString();
  return outcome;
}
