/*
 * Gives the shared gallery form its "Update" wording and a call to the controller's
 * insertFunctionCondition(), with the controller registered through Services.
 */
#include "view/gallery/gallery_update_view.h"

#include "control/gallery/gallery_update_con.h"
#include "state/services.h"

GalleryUpdateView::GalleryUpdateView(QWidget* parent)
    : GalleryUpdateView(Services::instance().put(std::make_shared<GalleryUpdateCon>()), parent) {}

// The base is built before controller_, so controller is still set when it is copied and read by
// get(). Only then is it moved into controller_, which keeps the object behind con alive.
GalleryUpdateView::GalleryUpdateView(std::shared_ptr<GalleryUpdateCon> controller,
                                     QWidget* parent)
    : GalleryFormView(controller,
                      {.title = QStringLiteral("Update"),
                       .categoryLabel = QStringLiteral("Which of the drugs below?"),
                       .categoryHint = QStringLiteral("Item categories"),
                       .chooseFile = QStringLiteral("Change File"),
                       .chooseImage = QStringLiteral("Change Image"),
                       .save = QStringLiteral("Update")},
                      [con = controller.get()] { return con->insertFunctionCondition(); }, parent),
      controller_(std::move(controller)) {
  setObjectName(QStringLiteral("GalleryUpdateView"));
}
