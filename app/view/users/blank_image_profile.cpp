/*
 * Shows the user's own photo full-screen, reading its address from the registered ProfileCon once,
 * at construction, or passing an empty address without one.
 */
#include "blank_image_profile.h"

#include "control/users/profile_con.h"
#include "state/services.h"

namespace {

QString profilePhotoAddress() {
  const auto controller = Services::instance().find<ProfileCon>();
  return controller ? controller->imageUrl() : QString();
}

}  // namespace

BlankForImageProfile::BlankForImageProfile(QWidget* parent)
    : FullScreenPhoto(profilePhotoAddress(), parent) {
  setObjectName(QStringLiteral("BlankForImageProfile"));
}
