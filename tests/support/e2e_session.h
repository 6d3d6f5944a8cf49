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
    runFor(600);
    return app;
  }

  // Sends `command` and waits until the route `route` shows after it.
  static bool leadsTo(App& app, const QString& command, const QString& route) {
    const qsizetype from = app.err().size();
    app.send(command);
    return app.waitFor("route " + route, from) >= 0;
  }

  // The reply of the reporting `command` (such as "planitems") once it holds
  // `text`; a failure and the last reply when it never does.
  static QString replyWith(App& app, const QString& command, const QString& text) {
    QString reply;
    for (int i = 0; i < 50; ++i) {
      reply = app.reply(command, command);
      if (reply.contains(text)) {
        return reply;
      }
      runFor(100);
    }
    ADD_FAILURE() << command.toStdString() << " never shows " << text.toStdString()
                  << " in: " << reply.toStdString();
    return reply;
  }

  // Waits until the status view of the page on top shows its content.
  static bool loaded(App& app) {
    for (int i = 0; i < 100; ++i) {
      if (app.reply("status", "status ") == "StatusRequest.success") {
        return true;
      }
      runFor(100);
    }
    return false;
  }

  // Pictures of what is on screen in both themes, light first, as <name>_light.png and
  // <name>_dark.png; the light theme is back afterwards.
  static void grabBoth(App& app, const QString& name) {
    runFor(700);  // the route's transition has ended
    EXPECT_TRUE(app.grab(name + "_light.png")) << name.toStdString();
    app.send("theme dark");
    app.waitFor("theme dark");
    runFor(400);
    EXPECT_TRUE(app.grab(name + "_dark.png")) << name.toStdString();
    app.send("theme light");
    app.waitFor("theme light");
    runFor(200);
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
      app.send("theme " + theme);
      app.waitFor("theme " + theme);
      runFor(300);
      for (const QString& command : open) {
        app.send(command);
        runFor(300);
      }
      EXPECT_TRUE(app.dialogShows(shows)) << name.toStdString();
      runFor(700);
      EXPECT_TRUE(app.grab(name + "_" + theme + ".png")) << name.toStdString();
      app.send(close);
      runFor(400);
    }
    app.send("theme light");
    app.waitFor("theme light");
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  SandboxBackend sandbox_{data_.path()};
};
