#pragma once

// The real bundle driven through the end-to-end driver, and the sandbox
// backend it runs against. For end-to-end targets, which define
// KESTALON_BUNDLE_DIR.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

#include "bundle_run.h"
#include "process_end.h"
#include "qt_messages.h"
#include "wait.h"
#include "xvfb.h"

// The build folder, which holds the bundle, the tools and build/screenshots.
inline QString buildDir() {
  return QDir(QStringLiteral(KESTALON_BUNDLE_DIR "/..")).absolutePath();
}

// Stops a test's X server, which must end cleanly; for a fixture's TearDown,
// once the runs on it have ended.
inline void expectStopped(Xvfb& xvfb) {
  if (xvfb.ok()) {
    const QString fault = xvfb.stop();
    EXPECT_TRUE(fault.isEmpty()) << "the X server: " << fault.toStdString();
  }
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
  // The sandbox is stopped as a session's end stops it, and must exit cleanly.
  ~SandboxBackend() {
    const QString fault = stopProcess(process_);
    EXPECT_TRUE(fault.isEmpty()) << "the sandbox: " << fault.toStdString();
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
// is kept. Pictures go to build/screenshots/. A run still going at the end is
// asked to quit; the test fails unless it then exits with 0 (or with the code
// the test read from quit() or waitForExit()), and when the run printed a
// sanitizer report or a painting fault.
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
      send("quit");
      // A driver whose input has ended quits too, should the command not be read.
      process_.closeWriteChannel();
      if (!process_.waitForFinished(kWaitBoundMs)) {
        process_.kill();
        process_.waitForFinished(3000);
        ADD_FAILURE() << "the application did not quit";
      }
    }
    read();
    if (!exitRead_) {
      const QString fault = endFault(process_, 0, err_);
      EXPECT_TRUE(fault.isEmpty()) << "the application: " << fault.toStdString();
    } else {
      const QString report = sanitizerReport(err_);
      EXPECT_TRUE(report.isEmpty()) << report.toStdString();
    }
    const QStringList faults = paintFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  }
  DrivenBundle(const DrivenBundle&) = delete;
  DrivenBundle& operator=(const DrivenBundle&) = delete;

  void send(const QString& command) { process_.write((command + "\n").toUtf8()); }

  // Waits until the driver has printed `line` (after `from`); gives the offset behind it.
  qsizetype waitFor(const QString& line, qsizetype from = 0, int ms = kWaitBoundMs) {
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

  // Runs the event loop for `ms`, reading what the driver prints, for a check
  // that something did not happen once its cause was handled; true when
  // `line` was never printed (after `from`).
  bool staysSilent(const QString& line, qsizetype from, int ms) {
    const QString unwanted = "e2e: " + line;
    return !runUntil(
        [&] {
          read();
          return err_.indexOf(unwanted, from) >= 0;
        },
        ms);
  }

  // Runs the reporting `command` ("dialog", "modal") until its report holds `text`.
  bool reportShows(const QString& command, const QString& text) {
    return askUntil([&] { return report(command).value_or(QString()).contains(text); });
  }
  bool dialogShows(const QString& text) { return reportShows("dialog", text); }
  // Runs "dialog" until its report no longer holds `text` (the dialog has
  // closed), then waits until it has moved out.
  bool dialogGone(const QString& text) {
    return askUntil([&] {
             const std::optional<QString> line = report("dialog");
             return line && !line->contains(text);
           }) &&
           settle();
  }

  // Waits until no route's move or other animation that ends runs in the window.
  bool settle() {
    const qsizetype from = err_.size();
    send("settle");
    return waitFor("settled", from) >= 0;
  }

  // Sends `command` and waits for the first of `lines` the driver prints after it; gives its
  // index, -1 when none came.
  int firstOf(const QString& command, const QStringList& lines, int ms = kWaitBoundMs) {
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
    return askUntil([&] {
      const qsizetype from = err_.size();
      const QString answer = "e2e: read " + name + " ";
      send("read " + name);
      return waitFor("read " + name + " ", from) >= 0 &&
             err_.mid(err_.indexOf(answer, from) + answer.size()).section('\n', 0, 0) == expected;
    });
  }

  // Saves the window (or the modal window on top) as build/screenshots/<name>.
  bool grab(const QString& name) {
    const qsizetype from = err_.size();
    send("grab " + name);
    return waitFor("grabbed " + name, from) >= 0 && QFile::exists(shots_ + "/" + name);
  }

  [[nodiscard]] int quit() {
    send("quit");
    return waitForExit();
  }

  // The exit code once the program has ended (-1 when it crashed or still
  // runs), for the test to check.
  [[nodiscard]] int waitForExit(int ms = kWaitBoundMs) {
    process_.waitForFinished(ms);
    read();
    if (process_.state() != QProcess::NotRunning || process_.exitStatus() != QProcess::NormalExit) {
      return -1;
    }
    exitRead_ = true;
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

  // The rest of the line the reporting `command` prints ("dialog", "modal"), if one came.
  std::optional<QString> report(const QString& command) {
    const qsizetype from = err_.size();
    send(command);
    const qsizetype end = waitFor(command + " ", from);
    if (end < 0) {
      return std::nullopt;
    }
    return err_.mid(end).section('\n', 0, 0);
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
  bool exitRead_ = false;  // the test has the exit code
};
