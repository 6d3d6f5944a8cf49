#pragma once

#include "view/gallery/gallery_form_view.h"

class GalleryInsertCon;

// "Insert New" ("/galleryinsert"): a new gallery item. Registers
// GalleryInsertCon for its route.
class GalleryInsertView : public GalleryFormView {
  Q_OBJECT

 public:
  explicit GalleryInsertView(QWidget* parent = nullptr);

  const std::shared_ptr<GalleryInsertCon>& controller() const { return controller_; }

 private:
  GalleryInsertView(std::shared_ptr<GalleryInsertCon> controller, QWidget* parent);

  std::shared_ptr<GalleryInsertCon> controller_;
};
