#pragma once

// A test of the bundle against a large company as well: a second sandbox adds kCrowd
// colleagues and pharmacies (--crowd).
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "e2e_session.h"

class CrowdTest : public BundleTest {
 protected:
  static constexpr int kCrowd = 5000;

  // A run in `home` against the crowded sandbox, signed in and settled on home.
  std::unique_ptr<App> signedIn(QTemporaryDir& home,
                                const QString& email,
                                const QString& password) {
    auto app = std::make_unique<App>(xvfb_, home.path(), crowd_.api(), crowd_.sntp());
    EXPECT_TRUE(signIn(*app, email, password)) << app->err().toStdString();
    EXPECT_TRUE(app->settle());
    return app;
  }

  QTemporaryDir crowdData_;
  SandboxBackend crowd_{crowdData_.path(), {"--crowd", QString::number(kCrowd)}};
};
