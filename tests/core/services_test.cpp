/*
 * Tests the service registry, the start-up that fills it and the validation of the app service
 * options. The registry is a process-wide singleton, so the tests that use it reset it first;
 * otherwise a service left by an earlier test would win over the new registration. Small recording
 * controllers show in which order a scope's services are opened and closed. The option cases start
 * from the shipped deployment settings and spoil one field at a time.
 */
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>

#include "await.h"
#include "control/my_service.h"
#include "services/app_services.h"
#include "services/deployment_settings.h"
#include "state/controller.h"
#include "state/services.h"
#include "temp_home.h"
#include "vesko/vesko.h"

namespace {

struct Widget {
  int id = 0;
};

// Writes its own init and close to a log it does not own, so the log must outlive the controller.
class Recorder : public Controller {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void onInit() override { log_->push_back("init " + name_); }
  void onClose() override { log_->push_back("close " + name_); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// The registry holds one service per type, so two recorders need two distinct classes to be
// registered side by side.
class First : public Recorder {
  using Recorder::Recorder;
};
class Second : public Recorder {
  using Recorder::Recorder;
};

TEST(Services, FirstRegistrationWins) {
  Services& services = Services::instance();
  services.reset();
  auto first = services.put(std::make_shared<Widget>(Widget{1}));
  // The second object is dropped and put() returns the one already registered, so the id stays 1.
  auto second = services.put(std::make_shared<Widget>(Widget{2}));
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(services.get<Widget>()->id, 1);
  EXPECT_TRUE(services.remove<Widget>());
  // find() answers null for an unregistered type where get() throws.
  EXPECT_EQ(services.find<Widget>(), nullptr);
  EXPECT_THROW(services.get<Widget>(), std::runtime_error);
}

TEST(Services, ScopeRemovesItsControllersNewestFirstAndOnce) {
  Services& services = Services::instance();
  services.reset();
  std::vector<std::string> log;
  services.put(std::make_shared<Widget>());
  {
    ServiceScope scope(5);
    services.put(std::make_shared<First>(&log, "first"));
    services.put(std::make_shared<Second>(&log, "second"));
  }
  services.removeScope(5);
  // The repeated call must add nothing to the log: four entries in all, not a second pair of
  // closes.
  services.removeScope(5);
  EXPECT_EQ(log,
            (std::vector<std::string>{"init first", "init second", "close second", "close first"}));
  EXPECT_TRUE(services.isRegistered<Widget>()) << "outside any scope: stays";
}

// The start-up opens the core's boxes in the test's home, which goes with the
// test: they are deleted after it, however it ended, or a later test would be
// handed them open.
class MyServiceStartUp : public ::testing::Test {
 protected:
  void SetUp() override { Services::instance().reset(); }
  void TearDown() override {
    for (const char* box : {"MyBox", "item", "notifications"}) {
      vesko::Vesko().deleteBoxFromDisk(box);
    }
    Services::instance().reset();
  }

  TempHome home_;
};

TEST_F(MyServiceStartUp, LaterRegistrationsReceiveTheOpenService) {
  DeploymentSettings::instance().load(KESTALON_SOURCE_DIR "/app/deployment");
  awaitTask(initializeApp());
  auto registered = Services::instance().get<MyService>();
  // put() gives back the instance that start-up has initialised, which is why prefs() works on it
  // without any further set-up.
  auto fresh = Services::instance().put(std::make_shared<MyService>());
  EXPECT_EQ(fresh.get(), registered.get());
  EXPECT_NO_THROW(fresh->prefs());

  // No company yet: the default database name is the text "null"; it follows
  // the preference once set.
  EXPECT_EQ(userdb(), "null");
  fresh->prefs().setString("company", "acme");
  EXPECT_EQ(userdb(), "acme");
  fresh->prefs().setString("company", "other");
  EXPECT_EQ(userdb(), "other");
}

TEST(AppServicesOptions, FormsOfTheShippedDefaultsAndOfBrokenOnes) {
  DeploymentSettings::instance().load(KESTALON_SOURCE_DIR "/app/deployment");
  const AppServicesOptions good = DeploymentSettings::instance().appServicesOptions();
  EXPECT_TRUE(AppServices::validate(good).isEmpty())
      << AppServices::validate(good).join(", ").toStdString();

  // problem is the exact entry expected in the list from validate(); breakIt damages the options
  // it is given in place.
  struct Case {
    const char* problem;
    std::function<void(AppServicesOptions&)> breakIt;
  };
  const Case cases[] = {
      {"web API key", [](auto& o) { o.apiKey.chop(1); }},
      {"web API key", [](auto& o) { o.apiKey[3] = '!'; }},
      {"application identifier", [](auto& o) { o.appId.replace(":web:", ":ios:"); }},
      {"application identifier", [](auto& o) { o.appId[o.appId.size() - 1] = 'F'; }},
      {"messaging sender identifier", [](auto& o) { o.messagingSenderId += "1"; }},
      {"project identifier", [](auto& o) { o.projectId = "kestalonapp012"; }},
      {"authentication domain", [](auto& o) { o.authDomain = "elsewhere.example.com"; }},
      {"storage bucket", [](auto& o) { o.storageBucket = o.projectId; }},
      {"measurement identifier", [](auto& o) { o.measurementId = "g-kestalon01"; }},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps damage from an earlier one from causing the expected message.
    AppServicesOptions options = good;
    c.breakIt(options);
    EXPECT_TRUE(AppServices::validate(options).contains(c.problem)) << c.problem;
    EXPECT_THROW(AppServices::initializeApp(options), std::runtime_error);
  }
}

}  // namespace
