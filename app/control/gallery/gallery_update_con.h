#pragma once

#include <qcoro/qcorotask.h>

#include "control/form_encoder.h"
#include "control/gallery/gallery_form_con.h"

// The gallery's update form ("/galleryupdate", arguments {id, name, sci,
// category, description, image, file}): the item's texts and, when chosen,
// a new document, a new picture or both. A save that the backend takes leaves
// for "/home". Registered by its screen and removed with its route. UI
// thread only.
class GalleryUpdateCon : public GalleryFormCon {
  Q_OBJECT

 public:
  // Fills the texts from the route arguments.
  void onInit() override;

  // Checks the form (the chosen files stay when it fails), then sends the
  // texts with the new files: both, the picture or the document as
  // multipart uploads, none as a form. Throws (the button shows its error)
  // when no network time or no upload answer came.
  QCoro::Task<> insertFunctionCondition();

  // The fields of the update, in order (the client puts dbName first).
  FormFields updateFields(const QString& date) const;

  QString id;
  QString storedImage;  // the item's picture and document as stored now
  QString storedFile;
};
