// The real bundle against the sandbox backend, under a private X server,
// driven through the application's test-only driver (KESTALON_E2E_DRIVER).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "bundle_run.h"
#include "fake_sntp.h"
#include "wait.h"

namespace {

const QString kRepEmail = QStringLiteral("rep@kestalon.demo");
const QString kRepPassword = QStringLiteral("DemoRep-2026");

QString buildDir() {
  return QDir(QStringLiteral(KESTALON_BUNDLE_DIR "/..")).absolutePath();
}

// The sandbox backend on free ports, over a fresh database.
class Sandbox {
 public:
  explicit Sandbox(const QString& folder) {
    process_.start(buildDir() + "/tools/sandbox/kestalon_sandbox",
                   {"--db", folder + "/sandbox.sqlite"});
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
  bool ok() const { return !api_.isEmpty() && !sntp_.isEmpty(); }
  QString api() const { return api_; }
  QString sntp() const { return sntp_; }

 private:
  QProcess process_;
  QString api_;
  QString sntp_;
};

// One run of the bundle; everything it prints is kept.
class App {
 public:
  App(const Xvfb& xvfb, const QString& home, const QString& api, const QString& sntp) {
    QProcessEnvironment env = bundleEnvironment(xvfb, home, false);
    env.insert("KESTALON_API_BASE", api);
    env.insert("KESTALON_TIME_SERVER", sntp);
    env.insert("KESTALON_E2E_DRIVER", "1");
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral(KESTALON_BUNDLE_DIR "/kestalon"));
  }
  ~App() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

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

QJsonObject storedPreferences(const QString& home) {
  QDirIterator it(home, {"*.json"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      if (bytes.contains("logedIn")) {
        return QJsonDocument::fromJson(bytes).object().value("values").toObject();
      }
    }
  }
  return {};
}

QByteArray allFiles(const QString& home) {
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
QString valueText(const QJsonObject& prefs, const char* key) {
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

class SignInE2e : public ::testing::Test {
 protected:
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
  Sandbox sandbox_{data_.path()};
  QString shots_;
};

TEST_F(SignInE2e, FreshStartSignsInAndARestartGoesHome) {
  {
    App app(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
    const qsizetype splash = app.waitFor("route /SplashScreen");
    ASSERT_GE(splash, 0) << app.err().toStdString();
    ASSERT_GE(app.waitFor("route /SignIn", splash), 0) << app.err().toStdString();
    runFor(1200);  // the route's transition has ended
    EXPECT_TRUE(app.grab(shots_ + "/signin_light.png"));
    app.send("theme dark");
    app.waitFor("theme dark");
    runFor(300);
    EXPECT_TRUE(app.grab(shots_ + "/signin_dark.png"));
    app.send("theme light");
    app.waitFor("theme light");

    app.send("type email " + kRepEmail);
    app.send("type password Wrong-Pass-1");
    app.send("click signIn");
    EXPECT_TRUE(app.dialogShows("The email or password is either incorrect"))
        << app.err().toStdString();
    runFor(400);
    EXPECT_TRUE(app.grab(shots_ + "/signin_wrong_password.png"));
    app.send("back");
    app.waitFor("back");
    runFor(1200);  // the button shows its completion for a second and ignores presses

    const qsizetype before = app.err().size();
    app.send("type password " + kRepPassword);
    app.send("click signIn");
    ASSERT_GE(app.waitFor("route /home", before), 0) << app.err().toStdString();
    runFor(800);  // the topic list is stored half a second later
    EXPECT_EQ(app.quit(), 0);
    EXPECT_FALSE(app.output().contains(kRepPassword)) << "the password was printed";
  }

  const QJsonObject prefs = storedPreferences(home_.path());
  EXPECT_EQ(valueText(prefs, "logedIn"), "true");
  EXPECT_EQ(valueText(prefs, "isFirstLaunchApp"), "true");
  EXPECT_EQ(valueText(prefs, "id"), "1");
  EXPECT_EQ(valueText(prefs, "username"), "Rana Haddad");
  EXPECT_EQ(valueText(prefs, "position"), "Medical Rep.");
  EXPECT_EQ(valueText(prefs, "zone"), "البصرة");
  EXPECT_EQ(valueText(prefs, "email"), kRepEmail);
  EXPECT_EQ(valueText(prefs, "rule"), "0");
  EXPECT_EQ(valueText(prefs, "company"), "DemoPharma");
  EXPECT_EQ(valueText(prefs, "allLocalValues"),
            "البصرة|Medical Rep.|Rana Haddad|rep@kestalon.demo|DemoPharma|0|1|All");
  EXPECT_TRUE(
      QDateTime::fromString(valueText(prefs, "timeEnter"), "yyyy-MM-dd HH:mm:ss").isValid());
  EXPECT_FALSE(allFiles(home_.path()).contains(kRepPassword.toUtf8()));

  App again(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
  ASSERT_GE(again.waitFor("route /home"), 0) << again.err().toStdString();
  runFor(500);
  EXPECT_FALSE(again.err().contains("route /SignIn"));
  EXPECT_EQ(again.quit(), 0);
}

TEST_F(SignInE2e, SplashScreenInBothThemes) {
  // A signed-in start whose time server never answers keeps the splash up
  // for the time server's wait.
  QDir().mkpath(home_.path() + "/.local/share");
  FakeSntp silent;
  silent.setSilent(true);
  {
    App first(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
    ASSERT_GE(first.waitFor("route /SignIn"), 0) << first.err().toStdString();
    first.send("type email " + kRepEmail);
    first.send("type password " + kRepPassword);
    first.send("click signIn");
    ASSERT_GE(first.waitFor("route /home"), 0) << first.err().toStdString();
    EXPECT_EQ(first.quit(), 0);
  }
  for (const char* theme : {"light", "dark"}) {
    App app(xvfb_, home_.path(), sandbox_.api(), silent.address());
    ASSERT_GE(app.waitFor("route /SplashScreen"), 0) << app.err().toStdString();
    app.send(QString("theme ") + theme);
    app.waitFor(QString("theme ") + theme);
    runFor(600);
    EXPECT_TRUE(app.grab(shots_ + "/splash_" + theme + ".png"));
    EXPECT_FALSE(app.err().contains("route /home")) << "the splash left too early";
    app.quit();
  }
}

}  // namespace
