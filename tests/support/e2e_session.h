#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "bundle_run.h"
#include "wait.h"
#include "xvfb.h"

// The sandbox backend (`program`) on free ports, over a fresh database in
// `folder`; its outbox lies beside the database.
class Sandbox {
 public:
  Sandbox(const QString& program, const QString& folder) : folder_(folder) {
    process_.start(program, {"--db", folder + "/sandbox.sqlite"});
    QByteArray out;
    runUntil(
        [&] {
          out += process_.readAllStandardOutput();
          return out.contains('\n') || process_.state() == QProcess::NotRunning;
        },
        20000);
    const QString line = QString::fromUtf8(out);
    api_ = line.section("api=", 1).section(' ', 0, 0).trimmed();
    sntp_ = line.section("sntp=", 1).section(' ', 0, 0).trimmed();
  }
  ~Sandbox() {
    process_.terminate();
    process_.waitForFinished(3000);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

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

// One run of the bundle in `bundle` with the test-only driver; everything it
// prints is kept.
class App {
 public:
  App(const QString& bundle,
      const Xvfb& xvfb,
      const QString& home,
      const QString& api,
      const QString& sntp) {
    QProcessEnvironment env = bundleEnvironment(xvfb, home, false);
    env.insert("KESTALON_API_BASE", api);
    env.insert("KESTALON_TIME_SERVER", sntp);
    env.insert("KESTALON_E2E_DRIVER", "1");
    process_.setProcessEnvironment(env);
    process_.start(bundle + "/kestalon");
  }
  ~App() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  void send(const QString& command) { process_.write((command + "\n").toUtf8()); }

  // Waits until the driver has printed `line` (after `from`); gives the offset behind it.
  qsizetype waitFor(const QString& line, qsizetype from = 0, int ms = 20000) {
    qsizetype at = -1;
    runUntil(
        [&] {
          read();
          at = err_.indexOf("e2e: " + line, from);
          return at >= 0 || process_.state() == QProcess::NotRunning;
        },
        ms);
    return at < 0 ? -1 : at + line.size();
  }

  // Asks for the dialog's texts until they contain `text`.
  bool dialogShows(const QString& text) {
    for (int i = 0; i < 50; ++i) {
      const qsizetype from = err_.size();
      send("dialog");
      if (waitFor("dialog ", from) >= 0 && err_.mid(from).contains(text)) {
        return true;
      }
      runFor(100);
    }
    return false;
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

  bool grab(const QString& file) {
    send("grab " + file);
    return waitFor("grabbed " + file) >= 0 && QFile::exists(file);
  }

  int quit() {
    send("quit");
    process_.waitForFinished(20000);
    read();
    return process_.exitCode();
  }

  QString output() const { return out_ + err_; }
  QString err() const { return err_; }

 private:
  void read() {
    out_ += QString::fromUtf8(process_.readAllStandardOutput());
    err_ += QString::fromUtf8(process_.readAllStandardError());
  }

  QProcess process_;
  QString out_;
  QString err_;
};

// The values of the preferences store under `home`.
inline QJsonObject storedPreferences(const QString& home) {
  QDirIterator it(home, {"preferences.json"}, QDir::Files | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      return QJsonDocument::fromJson(file.readAll()).object().value("values").toObject();
    }
  }
  return {};
}

// Every byte of every file under `home`.
inline QByteArray allFiles(const QString& home) {
  QByteArray bytes;
  QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      bytes += file.readAll();
    }
  }
  return bytes;
}

// A stored value as text, whatever shape the store gives it.
inline QString valueText(const QJsonObject& prefs, const char* key) {
  QJsonValue value = prefs.value(key);
  if (value.isObject() && value.toObject().contains("value")) {
    value = value.toObject().value("value");
  }
  if (value.isArray()) {
    QStringList items;
    for (const auto& item : value.toArray()) {
      items << item.toString();
    }
    return items.join("|");
  }
  if (value.isBool()) {
    return value.toBool() ? "true" : "false";
  }
  return value.toString();
}

#ifdef KESTALON_BUNDLE_DIR
// A test of the bundle: a private X server, a home folder and a fresh
// sandbox of its own; screenshots go to build/screenshots/.
class BundleTest : public ::testing::Test {
 protected:
  static QString buildDir() {
    return QDir(QStringLiteral(KESTALON_BUNDLE_DIR "/..")).absolutePath();
  }

  void SetUp() override {
    if (!xvfb_.ok()) {
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(sandbox_.ok()) << "the sandbox did not start";
    shots_ = buildDir() + "/screenshots";
    QDir().mkpath(shots_);
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  Sandbox sandbox_{buildDir() + "/tools/sandbox/kestalon_sandbox", data_.path()};
  QString shots_;
};
#endif
