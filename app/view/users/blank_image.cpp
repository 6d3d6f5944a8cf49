/*
 * Shows a colleague's photo full-screen, reading its address from the registered UserArg once, at
 * construction, or passing an empty address without one.
 */
#include "blank_image.h"

#include "control/argument.h"
#include "state/services.h"

namespace {

QString colleaguePhotoAddress() {
  const auto controller = Services::instance().find<UserArg>();
  return controller ? controller->imageUrl() : QString();
}

}  // namespace

BlankForImage::BlankForImage(QWidget* parent) : FullScreenPhoto(colleaguePhotoAddress(), parent) {
  setObjectName(QStringLiteral("BlankForImage"));
}
