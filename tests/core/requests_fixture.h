#pragma once

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QTcpServer>
#include <QWidget>
#include <memory>

#include "control/my_service.h"
#include "fake_backend.h"
#include "screen_reads.h"
#include "services/answer_limits.h"
#include "services/deployment_settings.h"
#include "services/preferences.h"
#include "services/time_limits.h"
#include "state/navigator.h"
#include "state/overlay.h"
#include "state/services.h"
#include "temp_home.h"
#include "test_limits.h"
#include "wait.h"

// A signed-out application against a fresh fake backend: MyService with an
// empty preferences store, the backend as the API base, short time limits, a
// root navigator for dialogs and a host for snackbars.
class RequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::instance().reset();
    auto service = std::make_shared<MyService>();
    service->attachPreferences(Preferences::open(home_.path() + "/prefs.json"));
    Services::instance().put(service);
    savedBase_ = DeploymentSettings::instance().apiBase();
    DeploymentSettings::instance().setApiBase(backend_.baseUrl());
    savedLimits_ = TimeLimits::current();
    savedSizes_ = AnswerLimits::current();
    generousLimits();
    host_.resize(800, 600);
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(&host_);
    navigator_ = new Navigator({{"/home", [] { return new QWidget; }}}, 0, &host_);
    navigator_->resize(800, 600);
    navigator_->startWith("/home");
  }

  void TearDown() override {
    // A load a screen started may still be under way; the backend going now
    // would turn its answer into a failure and a snackbar over the next test.
    EXPECT_TRUE(runUntil([&] { return !backend_.busy(); })) << "a request is still answered";
    OverlayHost::instance().clear();
    OverlayHost::instance().setHost(nullptr);
    delete navigator_;
    TimeLimits::current() = savedLimits_;
    AnswerLimits::current() = savedSizes_;
    DeploymentSettings::instance().setApiBase(savedBase_);
    Services::instance().reset();
  }

  Preferences& prefs() { return myService().prefs(); }

  // Every preference as stored, to compare before and after.
  QJsonObject preferenceValues() {
    QJsonObject values;
    for (const QString& key : prefs().getKeys()) {
      values.insert(key, QJsonValue::fromVariant(prefs().get(key)));
    }
    return values;
  }

  // A port on which nothing listens.
  static quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
  }

  // The texts of the dialog on top of the root navigator, "" when none.
  QString dialogTexts() const { return ::dialogTexts(navigator_); }

  TempHome home_;
  FakeBackend backend_;
  QWidget host_;
  Navigator* navigator_ = nullptr;
  QString savedBase_;
  TimeLimits savedLimits_;
  AnswerLimits savedSizes_;
};
