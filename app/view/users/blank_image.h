#pragma once

#include "view/users/full_screen_photo.h"

// A colleague's photo full-screen ("/blankforimage"): the photo address of
// the registered UserArg.
class BlankForImage : public FullScreenPhoto {
  Q_OBJECT

 public:
  explicit BlankForImage(QWidget* parent = nullptr);
};
