#pragma once

#include <memory>

#include "state/screen.h"

class MyService;
class QLabel;

// The first route: the animated logo and a waiting indicator while the
// start-up checks run; then all routes become "/home" when signed in and
// "/SignIn" otherwise. The checks and the logo's animation start once the
// screen has been painted on screen; the checks outlive it.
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
  void afterFirstPaint();

  std::shared_ptr<MyService> service_;
  QLabel* logo_ = nullptr;
  bool started_ = false;
};
