#pragma once

#include "view/users/full_screen_photo.h"

// A product picture full-screen ("/BlankForImageItem"): the picture address
// of the details screen's ItemsDetailsCon, which opened it.
class BlankForImageItem : public FullScreenPhoto {
  Q_OBJECT

 public:
  explicit BlankForImageItem(QWidget* parent = nullptr);
};
