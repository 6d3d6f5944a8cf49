/*
 * Replaces the picture widget when the address changes.
 */
#include "model/design/picture_slot.h"

#include <QVBoxLayout>

#include "widgets/network_image.h"

PictureSlot::PictureSlot(Make make, QWidget* parent) : QWidget(parent), make_(std::move(make)) {
  auto* place = new QVBoxLayout(this);
  place->setContentsMargins(0, 0, 0, 0);
}

void PictureSlot::setAddress(const QString& address) {
  if (picture_ && address == address_) {
    return;
  }
  address_ = address;
  // The QPointer is null on the first call, or once the picture is deleted elsewhere, and deleting
  // null does nothing.
  delete picture_;
  picture_ = make_(address, this);
  layout()->addWidget(picture_);
}
