#pragma once

#include <qcoro/qcorotask.h>

#include <QJsonObject>
#include <QList>

#include "state/controller.h"

// The gallery's categories ("/gallerybycategories"), loaded once when it
// starts; a category opens its items ("/galleryitem"). Registered by its
// screen and removed with its route. UI thread only.
class GalleryViewCon : public Controller {
  Q_OBJECT

 public:
  void onInit() override;

  // Appends the category rows of a "success" answer; anything else adds
  // none (the client shows a transport failure's snackbar).
  QCoro::Task<> getGalleryData();
  // Opens the items of the category at `row`.
  void openCategory(int row);

  QList<QJsonObject> categories;
  bool isLoading = false;
};
