#pragma once

#include <QString>

#include "state/controller.h"

// Carries a colleague's photo from the colleague screen to the full-screen
// view. Registered by the colleague screen (an instance already registered
// stays in use). UI thread only.
class UserArg : public Controller {
  Q_OBJECT

 public:
  // Shows `url` full-screen ("/blankforimage").
  void openImage(const QString& url);

  Rx<QString> imageUrl;
};
