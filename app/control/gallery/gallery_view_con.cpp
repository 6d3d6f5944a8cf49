/*
 * Loads the gallery's categories when the controller starts and turns a chosen row into the route
 * listing its items. The load is detached, so `categories` stays empty until the answer arrives,
 * and openCategory ignores a row outside it.
 */
#include "control/gallery/gallery_view_con.h"

#include <QVariantMap>

#include "control/gallery/gallery_rows.h"
#include "state/async.h"

void GalleryViewCon::onInit() {
  detach(getGalleryData());
}

QCoro::Task<> GalleryViewCon::getGalleryData() {
  auto self = this->self<GalleryViewCon>();
  isLoading = true;
  update();
  const QString endpoint = QStringLiteral("/API/gallery/galleryviewbycategories.php");
  categories.append(co_await galleryRows(*this, endpoint, {}));
  isLoading = false;
  update();
}

void GalleryViewCon::openCategory(int row) {
  if (row < 0 || row >= categories.size()) {
    return;
  }
  // GalleryItemCon::onInit reads this same key.
  const QVariantMap arguments{
      {QStringLiteral("categories"), galleryText(categories[row], "gallery_categories")}};
  detach(openRoute(QStringLiteral("/galleryitem"), arguments));
}
