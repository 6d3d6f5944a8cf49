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

// Signs in from the sign-in screen of a fresh start; true once "/home" shows.
inline bool signInAs(DrivenBundle& app, const QString& email, const QString& password) {
  if (app.waitFor("route /SignIn") < 0) {
    return false;
  }
  app.send("type email " + email);
  app.send("type password " + password);
  const qsizetype before = app.err().size();
  app.send("click signIn");
  return app.waitFor("route /home", before) >= 0;
}

// Pictures of the window as <name>_light.png and <name>_dark.png; the light
// theme is back afterwards.
inline bool grabBothThemes(DrivenBundle& app, const QString& name, int settleMs = 500) {
  bool grabbed = true;
  for (const char* theme : {"light", "dark"}) {
    app.send(QString("theme ") + theme);
    app.waitFor(QString("theme ") + theme);
    runFor(settleMs);
    grabbed = app.grab(name + "_" + theme + ".png") && grabbed;
  }
  app.send("theme light");
  app.waitFor("theme light");
  return grabbed;
}

// A dialog keeps the theme it opened in: it is opened by `open` in each
// theme, pictured once it shows `shownText`, and closed by `close`.
inline bool grabDialogBothThemes(DrivenBundle& app,
                                 const QString& name,
                                 const QString& open,
                                 const QString& shownText,
                                 const QString& close) {
  bool grabbed = true;
  for (const char* theme : {"light", "dark"}) {
    app.send(QString("theme ") + theme);
    app.waitFor(QString("theme ") + theme);
    runFor(300);
    app.send(open);
    grabbed = app.dialogShows(shownText) && grabbed;
    runFor(500);
    grabbed = app.grab(name + "_" + theme + ".png") && grabbed;
    app.send(close);
    runFor(500);
  }
  app.send("theme light");
  app.waitFor("theme light");
  return grabbed;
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

  // A run of the bundle against this test's sandbox.
  std::unique_ptr<App> startApp() {
    return std::make_unique<App>(xvfb_, home_.path(), sandbox_.api(), sandbox_.sntp());
  }

  Xvfb xvfb_;
  QTemporaryDir home_;
  QTemporaryDir data_;
  SandboxBackend sandbox_{data_.path()};
};
