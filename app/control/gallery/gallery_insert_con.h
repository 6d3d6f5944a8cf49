#pragma once

#include <qcoro/qcorotask.h>

#include "control/form_encoder.h"
#include "control/gallery/gallery_form_con.h"

// The gallery's insert form ("/galleryinsert"): a new item with its document
// and picture, announced to the whole company once the backend took it. A
// save that the backend takes leaves for "/home". Registered by its screen
// and removed with its route. UI thread only.
class GalleryInsertCon : public GalleryFormCon {
  Q_OBJECT

 public:
  // Checks the form and the files, then uploads; a missing part drops both
  // files. Throws (the button shows its error) when no network time or no
  // upload answer came.
  QCoro::Task<> insertFunction();

  // The text fields of the upload, in order (the client puts dbName first).
  FormFields insertFields(const QString& date) const;
};
