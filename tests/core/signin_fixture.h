/*
 * Gives the sign-in and splash tests surroundings they control: a fake time server, a push layer
 * that records topics, and a navigator with the two real screens and plain widgets as their
 * targets. SetUp() replaces process-wide state, and TearDown() clears the push instance and
 * restores the time server before the base fixture is taken down. A derived fixture must call this
 * SetUp() first; no route is open after it, so the test or the derived fixture starts one.
 */
#pragma once

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "await.h"
#include "fake_sntp.h"
#include "requests_fixture.h"
#include "services/preferences.h"
#include "services/push_messaging.h"
#include "view/auth/sign_in.h"
#include "view/splash/splash_screen.h"

// Records the topic requests instead of sending them.
class RecordingPush : public PushMessaging {
 public:
  // co_return makes this a coroutine, so the caller awaits it like a real request although it has
  // nothing to wait for.
  QCoro::Task<> subscribeToTopic(QString topic) override {
    subscribed->append(topic);
    co_return;
  }
  QCoro::Task<> unsubscribeFromTopic(QString topic) override {
    unsubscribed->append(topic);
    co_return;
  }
  // Shared pointers, so a fixture can go on reading the lists after the object itself has been
  // handed to PushMessaging.
  std::shared_ptr<QStringList> subscribed = std::make_shared<QStringList>();
  std::shared_ptr<QStringList> unsubscribed = std::make_shared<QStringList>();
};

// The keys sign-in leaves for the demo representative (id 15).
inline void storeSignedInRepresentative(Preferences& p) {
  p.setString("id", "15");
  p.setString("username", "Rana Haddad");
  p.setString("position", "Medical Rep.");
  p.setString("zone", "البصرة");
  p.setString("email", "rep@kestalon.demo");
  p.setString("rule", "0");
  p.setString("company", "DemoPharma");
  p.setBool("logedIn", true);
  p.setString("timeEnter", "2026-05-01 08:00:00");
  // Matches the keys above: the common topic, company plus rule ("DemoPharma" + "0"), and "user"
  // plus the id 15.
  p.setStringList("topicList", {"allUsers", "DemoPharma0", "user15"});
  p.setBool("isFirstLaunchApp", true);
}

// RequestsTest with a time server, a recording push layer and the routes the
// sign-in and splash screens move between; every route change is recorded.
class SignInTest : public RequestsTest {
 protected:
  void SetUp() override {
    RequestsTest::SetUp();
    delete navigator_;
    savedServer_ = DeploymentSettings::instance().timeServer();
    DeploymentSettings::instance().setTimeServer(sntp_.address());
    auto push = std::make_unique<RecordingPush>();
    // Both lists are taken before std::move(), after which push is null.
    subscribed_ = push->subscribed;
    unsubscribed_ = push->unsubscribed;
    PushMessaging::setInstance(std::move(push));
    auto plain = [] { return new QWidget; };
    navigator_ = new Navigator({{"/SplashScreen", [] { return new SplashScreen; }},
                                {"/SignIn", [] { return new SignIn; }},
                                {"/home", plain},
                                {"/OTPView", plain},
                                {"/UpdateInfoView", plain},
                                {"/SendPasswordView", plain}},
                               0, &host_);
    navigator_->resize(800, 600);
    QObject::connect(navigator_, &Navigator::routesChanged, navigator_, [this] {
      const QStringList names = navigator_->routeNames();
      const QString bottom = names.isEmpty() ? QString() : names.first();
      // Equal neighbours are merged, but a return counts: /SignIn, /home, /SignIn gives three
      // entries.
      if (moves_.isEmpty() || moves_.last() != bottom) {
        moves_ << bottom;
      }
    });
  }

  void TearDown() override {
    PushMessaging::setInstance(nullptr);
    DeploymentSettings::instance().setTimeServer(savedServer_);
    RequestsTest::TearDown();
  }

  // The :: is needed because this member hides the free function of the same name.
  void storeSignedInRepresentative() { ::storeSignedInRepresentative(prefs()); }

  static QJsonObject userRow() {
    // Id and rule are numbers here, while the preferences hold them as text, "15" and "0".
    return QJsonObject{{"users_id", 15},
                       {"users_name", "Rana Haddad"},
                       {"users_position", "Medical Rep."},
                       {"users_zone", "البصرة"},
                       {"users_email", "rep@kestalon.demo"},
                       {"users_rule", 0},
                       {"users_company", "DemoPharma"},
                       {"users_approved", 1}};
  }

  FakeSntp sntp_;
  QString savedServer_;
  std::shared_ptr<QStringList> subscribed_;
  std::shared_ptr<QStringList> unsubscribed_;
  // The bottom route after each change (a dialog on top does not count).
  QStringList moves_;
};
