#pragma once

#include <QString>
#include <QStringList>

// The client options of the app-services client.
struct AppServicesOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
  QString measurementId;
};

// The app-services client. The desktop has no such service to talk to, so this
// stand-in only checks the forms of the options and remembers them.
// Process-wide; UI thread only.
class AppServices {
 public:
  // The problems with the options' forms; empty when all are well formed.
  static QStringList validate(const AppServicesOptions& options);
  // Throws std::runtime_error naming the first malformed option.
  static void initializeApp(const AppServicesOptions& options);
  static bool isInitialized();
  static const AppServicesOptions& options();
};
