#pragma once

#include <memory>

#include "state/screen.h"

class MyService;

// The first route: the animated logo and a waiting indicator while the
// start-up checks run; then all routes become "/home" when signed in and
// "/SignIn" otherwise. The checks start once the screen has been painted on
// screen and outlive it.
class SplashScreen : public Screen {
  Q_OBJECT

 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // How long a splash that is never painted on screen (a hidden window)
  // waits before it starts the checks.
  static constexpr int kUnpaintedStartMs = 150;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void startChecks();

  std::shared_ptr<MyService> service_;
  bool started_ = false;
};
