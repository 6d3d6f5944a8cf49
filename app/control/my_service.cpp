#include "my_service.h"

#include <QCoreApplication>
#include <stdexcept>

#include "control/auth/account_boxes.h"
#include "model/db/vesko_startup.h"
#include "model/function/snack_exception.h"
#include "model/theme/theme_services.h"
#include "services/app_services.h"
#include "services/deployment_settings.h"
#include "state/services.h"

Preferences& MyService::prefs() const {
  if (!sharedPreferences) {
    throw std::logic_error("The preferences store is read before it was opened");
  }
  return *sharedPreferences;
}

QCoro::Task<std::shared_ptr<MyService>> MyService::init() {
  auto self = shared_from_this();
  co_await _initializeSharedPreferences();
  co_await _initializeVesko();
  co_await _initializeFirebase();
  _initializeThemeController();
  co_return self;
}

void MyService::attachPreferences(std::shared_ptr<Preferences> store) {
  sharedPreferences = std::move(store);
  // Told at once: otherwise a sign-in looks done and is gone at the next start.
  sharedPreferences->setFailureReporter([](const QString& reason) {
    snackException(QStringLiteral("The settings could not be saved: %1").arg(reason));
  });
  std::weak_ptr<Preferences> weak = sharedPreferences;
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [weak] {
    if (auto prefs = weak.lock()) {
      prefs->flush();
    }
  });
}

QCoro::Task<> MyService::_initializeSharedPreferences() {
  attachPreferences(Preferences::open(Preferences::defaultPath()));
  // From here on, look-ups of MyService succeed although the start-up goes on.
  Services::instance().put(shared_from_this());
  co_return;
}

QCoro::Task<> MyService::_initializeVesko() {
  auto self = shared_from_this();
  // The boxes' locks first: a second instance ends there, before it moves
  // anything of the running one's account.
  co_await startVesko(vesko::Vesko(), prefs(), veskoHomePath());
  takeAccountDataAtStart(prefs());
}

QCoro::Task<> MyService::_initializeFirebase() {
  AppServices::initializeApp(DeploymentSettings::instance().appServicesOptions());
  co_return;
}

void MyService::_initializeThemeController() {
  Services::instance().put(std::make_shared<ThemeController>());
}

MyService& myService() {
  return *Services::instance().get<MyService>();
}

QString userdb() {
  return myService().prefs().textOf(QStringLiteral("company"));
}

QCoro::Task<> initializeApp() {
  auto service = std::make_shared<MyService>();
  auto initialized = co_await service->init();
  Services::instance().put(initialized);  // registered already: nothing changes
}
