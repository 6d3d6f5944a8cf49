#pragma once

#include "view/users/full_screen_photo.h"

// The own photo full-screen ("/BlankForImageProfile"): the photo address of
// the registered ProfileCon.
class BlankForImageProfile : public FullScreenPhoto {
  Q_OBJECT

 public:
  explicit BlankForImageProfile(QWidget* parent = nullptr);
};
