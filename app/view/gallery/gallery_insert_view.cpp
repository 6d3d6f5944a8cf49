/*
 * Supplies the shared gallery form with the texts and the save action for a new item. The public
 * constructor creates and registers the controller, then delegates to the private one.
 */
#include "view/gallery/gallery_insert_view.h"

#include "control/gallery/gallery_insert_con.h"
#include "state/services.h"

GalleryInsertView::GalleryInsertView(QWidget* parent)
    : GalleryInsertView(Services::instance().put(std::make_shared<GalleryInsertCon>()), parent) {}

// The base is initialised before controller_, so it gets a copy of the pointer and the save lambda
// takes the raw one while `controller` is still set; only then is it moved. This member keeps the
// derived type, which the base's private controller_ does not.
GalleryInsertView::GalleryInsertView(std::shared_ptr<GalleryInsertCon> controller,
                                     QWidget* parent)
    : GalleryFormView(controller,
                      {.title = QStringLiteral("Insert New"),
                       .categoryLabel = QStringLiteral("Item categories"),
                       .categoryHint = QStringLiteral("Which of the drugs below?"),
                       .chooseFile = QStringLiteral("Choose File"),
                       .chooseImage = QStringLiteral("Choose Image"),
                       .save = QStringLiteral("Upload")},
                      [con = controller.get()] { return con->insertFunction(); }, parent),
      controller_(std::move(controller)) {
  setObjectName(QStringLiteral("GalleryInsertView"));
}
