#pragma once

#include "view/gallery/gallery_form_view.h"

class GalleryUpdateCon;

// "Update" ("/galleryupdate", the item's arguments): a gallery item's texts
// and, when chosen, its new document or picture. Registers GalleryUpdateCon
// for its route.
class GalleryUpdateView : public GalleryFormView {
  Q_OBJECT

 public:
  explicit GalleryUpdateView(QWidget* parent = nullptr);

  const std::shared_ptr<GalleryUpdateCon>& controller() const { return controller_; }

 private:
  GalleryUpdateView(std::shared_ptr<GalleryUpdateCon> controller, QWidget* parent);

  std::shared_ptr<GalleryUpdateCon> controller_;
};
