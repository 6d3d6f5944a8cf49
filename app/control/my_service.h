#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

#include "services/preferences.h"

// The process-wide service object: created at start-up, registered in the
// service container and alive until the process ends. It holds the
// preferences store that every feature reads. UI thread only.
class MyService : public std::enable_shared_from_this<MyService> {
 public:
  MyService() = default;

  // Runs the start-up steps in order and yields this same object.
  QCoro::Task<std::shared_ptr<MyService>> init();

  // Opened by _initializeSharedPreferences; reading it earlier is a
  // programming error and throws.
  Preferences& prefs() const;
  std::shared_ptr<Preferences> sharedPreferences;

  // Takes `store` as sharedPreferences: a failed write of it shows a
  // snackbar with the reason, and what is pending is written when the
  // application quits.
  void attachPreferences(std::shared_ptr<Preferences> store);

 private:
  QCoro::Task<> _initializeSharedPreferences();
  QCoro::Task<> _initializeVesko();
  QCoro::Task<> _initializeFirebase();
  void _initializeThemeController();
};

// The MyService registered in the service container.
MyService& myService();

// The default database name: the preference `company` as text, "null" when
// absent. Follows the preference, so a sign-in to another company is seen at
// once.
QString userdb();

// Creates MyService, runs its start-up and registers it.
QCoro::Task<> initializeApp();
