#pragma once

// What the end-to-end tests share: the driven bundle and the sandbox
// (driven_bundle.h), a fixture that starts both, and readers of the files
// the application left in its home folder. For end-to-end targets, which
// define KESTALON_BUNDLE_DIR.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "driven_bundle.h"
#include "xvfb.h"

using App = DrivenBundle;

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

// A test of the bundle: a private X server, a home folder and a fresh
// sandbox of its own; App::grab writes its pictures to build/screenshots/.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xvfb_.ok()) {
      GTEST_SKIP() << "Xvfb could not be started";
    }
    ASSERT_TRUE(sandbox_.ok()) << "the sandbox did not start";
  }
  // The runs the test started have ended by now (the sandbox ends with the fixture).
  void TearDown() override { expectStopped(xvfb_); }

  // A run of the bundle against this test's sandbox (in `home`, else the
  // test's own home folder).
  std::unique_ptr<App> startApp(const QString& home = {}) {
    return std::make_unique<App>(xvfb_, home.isEmpty() ? home_.path() : home, sandbox_.api(),
                                 sandbox_.sntp());
  }

  // Signs in on the sign-in screen of a fresh start; true once home shows.
  static bool signIn(App& app, const QString& email, const QString& password) {
    if (app.waitFor("route /SignIn") < 0) {
      return false;
    }
    app.send("type email " + email);
    app.send("type password " + password);
    const qsizetype before = app.err().size();
    app.send("click signIn");
    return app.waitFor("route /home", before) >= 0;
  }

  // A run signed in through the sign-in screen as the demo account, on its home route.
  std::unique_ptr<App> signIn(const QString& email, const QString& password) {
    std::unique_ptr<App> app = startApp();
    EXPECT_TRUE(signIn(*app, email, password)) << app->err().toStdString();
    EXPECT_TRUE(app->settle()) << app->err().toStdString();
    EXPECT_TRUE(topicsStored(home_.path()));
    return app;
  }

  // Waits until the preferences under `home` hold the topic list, which the
  // sign-in stores a while after home shows (the inbox asks for its topics).
  static bool topicsStored(const QString& home) {
    return runUntil([&] { return storedPreferences(home).contains("topicList"); });
  }

  // Sends `command` and waits until the route `route` shows after it.
  static bool leadsTo(App& app, const QString& command, const QString& route) {
    const qsizetype from = app.err().size();
    app.send(command);
    return app.waitFor("route " + route, from) >= 0;
  }

  // Sends the back operation `command` ("back", "pback") until `route` shows,
  // `times` at most; each one is handled and its screen has settled before
  // the next (a back may first close a snackbar or a dialog).
  static bool backUntil(App& app, const QString& command, const QString& route, int times = 3) {
    for (int i = 0; i < times; ++i) {
      const qsizetype from = app.err().size();
      app.send(command);
      if (!app.settle()) {
        return false;
      }
      if (app.err().indexOf("e2e: route " + route, from) >= 0) {
        return true;
      }
    }
    return false;
  }

  // The reply of the reporting `command` (such as "planitems") once it holds
  // `text`; a failure and the last reply when it never does.
  static QString replyWith(App& app, const QString& command, const QString& text) {
    QString reply;
    if (askUntil([&] {
          reply = app.reply(command, command);
          return reply.contains(text);
        })) {
      return reply;
    }
    ADD_FAILURE() << command.toStdString() << " never shows " << text.toStdString()
                  << " in: " << reply.toStdString();
    return reply;
  }

  // The answer of `ask` once `holds` is true of it, asked again for a
  // generous while; the last answer when it never is.
  static QString answerWhen(const std::function<QString()>& ask,
                            const std::function<bool(const QString&)>& holds) {
    QString answer;
    askUntil([&] {
      answer = ask();
      return holds(answer);
    });
    return answer;
  }
  // The same once the answer is `expected`.
  static QString answerOnce(const std::function<QString()>& ask, const QString& expected) {
    return answerWhen(ask, [&](const QString& answer) { return answer == expected; });
  }

  // Waits until the registered inbox controller has ended a fetch (it fetches
  // a second after it starts, on home or on the inbox's own screen).
  static bool inboxFetched(App& app) {
    return askUntil([&] { return app.reply("inboxfetched", "inboxfetched ").toInt() >= 1; });
  }

  // Waits until the status view of the page on top shows its content.
  static bool loaded(App& app) {
    return askUntil([&] { return app.reply("status", "status ") == "StatusRequest.success"; });
  }

  // Pictures of what is on screen in both themes, light first, as <name>_light.png and
  // <name>_dark.png; the light theme is back afterwards.
  static void grabBoth(App& app, const QString& name) {
    EXPECT_TRUE(app.settle()) << name.toStdString();
    EXPECT_TRUE(app.grab(name + "_light.png")) << name.toStdString();
    setTheme(app, "dark");
    EXPECT_TRUE(app.grab(name + "_dark.png")) << name.toStdString();
    setTheme(app, "light");
  }

  // Switches to the `mode` theme ("dark", "light") and waits until the window has settled in it.
  static void setTheme(App& app, const QString& mode) {
    const qsizetype from = app.err().size();
    app.send("theme " + mode);
    EXPECT_GE(app.waitFor("theme " + mode, from), 0) << mode.toStdString();
    EXPECT_TRUE(app.settle()) << mode.toStdString();
  }

  // Closes the dialog on top once it shows `text`, with the back operation, and
  // waits until it has gone.
  static void dismiss(App& app, const QString& text) {
    ASSERT_TRUE(app.dialogShows(text)) << app.err().toStdString();
    EXPECT_TRUE(app.settle());
    app.send("back");
    EXPECT_TRUE(app.dialogGone(text)) << text.toStdString();
    EXPECT_TRUE(app.settle());
  }

  // A dialog keeps the theme it opened in: it is opened by `open` in each
  // theme, pictured once `shows` is on it, and closed by `close`.
  static void grabDialogBoth(App& app,
                             const QString& name,
                             const QString& open,
                             const QString& shows,
                             const QString& close) {
    grabDialogBoth(app, name, QStringList{open}, shows, close);
  }
  // The same for a dialog that several commands open, one after the other.
  static void grabDialogBoth(App& app,
                             const QString& name,
                             const QStringList& open,
                             const QString& shows,
                             const QString& close) {
    for (const QString theme : {"light", "dark"}) {
      setTheme(app, theme);
      for (const QString& command : open) {
        app.send(command);
      }
      EXPECT_TRUE(app.dialogShows(shows)) << name.toStdString();
      EXPECT_TRUE(app.settle()) << name.toStdString();
      runFor(700);  // for the picture only: the dialog's header has drawn itself in (600 ms)
      EXPECT_TRUE(app.grab(name + "_" + theme + ".png")) << name.toStdString();
      app.send(close);
      EXPECT_TRUE(app.dialogGone(shows)) << name.toStdString();
      EXPECT_TRUE(app.settle()) << name.toStdString();
    }
    setTheme(app, "light");
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  SandboxBackend sandbox_{data_.path()};
};
