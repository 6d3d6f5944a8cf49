#pragma once

#include "state/screen.h"

// The first route: the animated logo and a waiting indicator while the
// start-up checks run; then all routes become "/home" when signed in and
// "/SignIn" otherwise. The checks start once the screen has been built and
// outlive it.
class SplashScreen : public Screen {
  Q_OBJECT

 public:
  explicit SplashScreen(QWidget* parent = nullptr);
};
