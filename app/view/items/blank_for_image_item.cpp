/*
 * Shows full-screen the picture address held by the registered ItemsDetailsCon, read once during
 * construction; without that controller the address is an empty string.
 */
#include "view/items/blank_for_image_item.h"

#include "control/items/items_details_con.h"
#include "state/services.h"

namespace {

QString productPictureAddress() {
  const auto controller = Services::instance().find<ItemsDetailsCon>();
  return controller ? controller->imageAddress() : QString();
}

}  // namespace

BlankForImageItem::BlankForImageItem(QWidget* parent)
    : FullScreenPhoto(productPictureAddress(), parent) {
  setObjectName(QStringLiteral("BlankForImageItem"));
}
