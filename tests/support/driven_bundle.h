#pragma once

// The real bundle driven through the end-to-end driver, and the sandbox
// backend it runs against. For end-to-end targets, which define
// KESTALON_BUNDLE_DIR.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "bundle_run.h"
#include "qt_messages.h"
#include "wait.h"

// The build folder, which holds the bundle, the tools and build/screenshots.
inline QString buildDir() {
  return QDir(QStringLiteral(KESTALON_BUNDLE_DIR "/..")).absolutePath();
}

// The sandbox backend on free ports, over a fresh database in `folder`; its
// outbox of mailed messages lies beside the database.
class SandboxBackend {
 public:
  // `options` are the sandbox's own further options (such as "--crowd", "5000").
  explicit SandboxBackend(const QString& folder, const QStringList& options = {})
      : folder_(folder) {
    process_.start(buildDir() + "/tools/sandbox/kestalon_sandbox",
                   QStringList{"--db", folder + "/sandbox.sqlite"} + options);
    QByteArray out;
    runUntil([&] {
      out += process_.readAllStandardOutput();
      return out.contains('\n') || process_.state() == QProcess::NotRunning;
    });
    const QString line = QString::fromUtf8(out);
    api_ = line.section("api=", 1).section(' ', 0, 0).trimmed();
    sntp_ = line.section("sntp=", 1).section(' ', 0, 0).trimmed();
  }
  ~SandboxBackend() {
    process_.terminate();
    process_.waitForFinished(3000);
  }
  SandboxBackend(const SandboxBackend&) = delete;
  SandboxBackend& operator=(const SandboxBackend&) = delete;

  bool ok() const { return !api_.isEmpty() && !sntp_.isEmpty(); }
  QString api() const { return api_; }
  QString sntp() const { return sntp_; }
  QString outbox() const { return folder_ + "/outbox"; }

  // The texts of the mailed messages, oldest first.
  QStringList messages() const {
    QStringList texts;
    const QDir dir(outbox());
    for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (file.open(QIODevice::ReadOnly)) {
        texts << QString::fromUtf8(file.readAll());
      }
    }
    return texts;
  }

 private:
  QString folder_;
  QProcess process_;
  QString api_;
  QString sntp_;
};

// One run of `bundle`/kestalon with the driver loaded; everything it prints
// is kept. Pictures go to build/screenshots/. Killed when it is still running
// at the end, when the test fails if the run printed a painting fault.
class DrivenBundle {
 public:
  DrivenBundle(QProcessEnvironment env, const QString& bundle = QStringLiteral(KESTALON_BUNDLE_DIR))
      : shots_(buildDir() + "/screenshots") {
    QDir().mkpath(shots_);
    addTestDriver(env, shots_);
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(QDir::tempPath());
    process_.start(bundle + "/kestalon");
  }
  // Against the sandbox (or another backend at `api` with its time server).
  DrivenBundle(const Xvfb& xvfb, const QString& home, const QString& api, const QString& sntp)
      : DrivenBundle(backendEnvironment(xvfb, home, api, sntp)) {}
  ~DrivenBundle() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
    const QStringList faults = paintFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  }
  DrivenBundle(const DrivenBundle&) = delete;
  DrivenBundle& operator=(const DrivenBundle&) = delete;

  void send(const QString& command) { process_.write((command + "\n").toUtf8()); }

  // Waits until the driver has printed `line` (after `from`); gives the offset behind it.
  qsizetype waitFor(const QString& line, qsizetype from = 0, int ms = 20000) {
    const QString wanted = "e2e: " + line;
    qsizetype at = -1;
    runUntil(
        [&] {
          read();
          at = err_.indexOf(wanted, from);
          return at >= 0 || process_.state() == QProcess::NotRunning;
        },
        ms);
    return at < 0 ? -1 : at + wanted.size();
  }

  // Runs the reporting `command` ("dialog", "modal") until its report holds `text`.
  bool reportShows(const QString& command, const QString& text, int ms = kWaitBoundMs) {
    // Bound by the tests' common wait, not by a count of asks: a sanitized application on a
    // busy machine took more than fifty asks to show a sign-in's dialog.
    QDeadlineTimer deadline(ms);
    do {
      const qsizetype from = err_.size();
      send(command);
      const qsizetype end = waitFor(command + " ", from);
      if (end >= 0 && err_.mid(end).section('\n', 0, 0).contains(text)) {
        return true;
      }
      if (process_.state() == QProcess::NotRunning) {
        return false;
      }
      runFor(100);
    } while (!deadline.hasExpired());
    return false;
  }
  bool dialogShows(const QString& text) { return reportShows("dialog", text); }

  // Sends `command` and waits for the first of `lines` the driver prints after it; gives its
  // index, -1 when none came.
  int firstOf(const QString& command, const QStringList& lines, int ms = 20000) {
    const qsizetype from = err_.size();
    send(command);
    int found = -1;
    runUntil(
        [&] {
          read();
          for (int i = 0; i < lines.size() && found < 0; ++i) {
            if (err_.indexOf("e2e: " + lines[i], from) >= 0) {
              found = i;
            }
          }
          return found >= 0 || process_.state() == QProcess::NotRunning;
        },
        ms);
    return found;
  }

  // Sends `command` and gives the rest of the driver's next line that starts
  // with `prefix` ("" when none comes).
  QString reply(const QString& command, const QString& prefix) {
    const qsizetype from = err_.size();
    send(command);
    if (waitFor(prefix, from) < 0) {
      return {};
    }
    const QString marker = "e2e: " + prefix;
    return err_.mid(err_.indexOf(marker, from) + marker.size()).section('\n', 0, 0).trimmed();
  }

  // Asks the driver to read the widget until its answer is `expected`
  // ("= <label text>", "shown empty", "hidden", ...).
  bool reads(const QString& name, const QString& expected) {
    for (int i = 0; i < 50; ++i) {
      const qsizetype from = err_.size();
      const QString answer = "e2e: read " + name + " ";
      send("read " + name);
      if (waitFor("read " + name + " ", from) >= 0 &&
          err_.mid(err_.indexOf(answer, from) + answer.size()).section('\n', 0, 0) == expected) {
        return true;
      }
      runFor(100);
    }
    return false;
  }

  // Saves the window (or the modal window on top) as build/screenshots/<name>.
  bool grab(const QString& name) {
    const qsizetype from = err_.size();
    send("grab " + name);
    return waitFor("grabbed " + name, from) >= 0 && QFile::exists(shots_ + "/" + name);
  }

  int quit() {
    send("quit");
    return waitForExit();
  }

  // The exit code once the program has ended (-1 when it crashed or still runs).
  int waitForExit(int ms = 20000) {
    process_.waitForFinished(ms);
    read();
    if (process_.state() != QProcess::NotRunning || process_.exitStatus() != QProcess::NormalExit) {
      return -1;
    }
    return process_.exitCode();
  }
  bool running() const { return process_.state() != QProcess::NotRunning; }

  QString output() const { return out_ + err_; }

  // The lines in which Qt reported a painter fault.
  QStringList paintFaults() {
    read();
    QStringList faults;
    for (const QString& line : output().split('\n')) {
      if (isPainterFault(line)) {
        faults << line;
      }
    }
    return faults;
  }
  QString err() const { return err_; }

 private:
  static QProcessEnvironment backendEnvironment(const Xvfb& xvfb,
                                                const QString& home,
                                                const QString& api,
                                                const QString& sntp) {
    QProcessEnvironment env = bundleEnvironment(xvfb, home, false);
    env.insert("KESTALON_API_BASE", api);
    env.insert("KESTALON_TIME_SERVER", sntp);
    return env;
  }

  // Decoded whole, so that a character split between two reads stays whole.
  void read() {
    const QByteArray out = process_.readAllStandardOutput();
    const QByteArray err = process_.readAllStandardError();
    if (!out.isEmpty()) {
      outBytes_ += out;
      out_ = QString::fromUtf8(outBytes_);
    }
    if (!err.isEmpty()) {
      errBytes_ += err;
      err_ = QString::fromUtf8(errBytes_);
    }
  }

  QString shots_;
  QProcess process_;
  QByteArray outBytes_;
  QByteArray errBytes_;
  QString out_;
  QString err_;
};
