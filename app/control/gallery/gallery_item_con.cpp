/*
 * Loads the rows of one gallery category and acts on a row by its index: opening its document,
 * handing its fields to the update form, or deleting it after a question. The category comes from
 * the route arguments, and the load fills `items`, which the row actions read after checking the
 * index against it. Deletion runs as a static coroutine on copied strings, because the routes are
 * replaced before it is sent.
 */
#include "control/gallery/gallery_item_con.h"

#include <QUrl>
#include <QVariantMap>

#include "control/crud_update.h"
#include "control/gallery/gallery_rows.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "model/function/upload_address.h"
#include "state/async.h"
#include "state/file_opener.h"
#include "state/navigator.h"
#include "state/overlay.h"

void GalleryItemCon::onInit() {
  // Must be set before the load starts, which posts it as its `category` field.
  category = Navigator::arguments().toMap().value(QStringLiteral("categories")).toString();
  detach(getDataItem());
}

QCoro::Task<> GalleryItemCon::getDataItem() {
  // Keeps the controller alive across the wait: galleryRows needs its owner, and `items` and
  // `isLoading` are written afterwards.
  auto self = this->self<GalleryItemCon>();
  isLoading = true;
  update();
  const QString endpoint = QStringLiteral("/API/gallery/galleryitemview.php");
  const FormFields fields{{QStringLiteral("category"), category}};
  items.append(co_await galleryRows(*this, endpoint, fields));
  isLoading = false;
  update();
}

void GalleryItemCon::openFile(const QString& url) {
  // StrictMode turns a malformed address into an invalid URL instead of repairing it. The snackbar
  // is the same for whatever reason the opening is refused.
  if (!FileOpener::openUrl(QUrl(url, QUrl::StrictMode))) {
    snackException(QStringLiteral("No Internet"));
  }
}

void GalleryItemCon::openDocument(int row) {
  if (row >= 0 && row < items.size()) {
    openFile(uploadAddress(QStringLiteral("gallery"), galleryText(items[row], "gallery_file")));
  }
}

void GalleryItemCon::openUpdate(int row) {
  if (row < 0 || row >= items.size()) {
    return;
  }
  const QJsonObject& item = items[row];
  // GalleryUpdateCon::onInit reads these same keys; one renamed on one side only arrives there as
  // an empty text.
  const QVariantMap arguments{
      {QStringLiteral("id"), galleryText(item, "gallery_id")},
      {QStringLiteral("name"), galleryText(item, "gallery_name")},
      {QStringLiteral("sci"), galleryText(item, "gallery_sci")},
      {QStringLiteral("category"), galleryText(item, "gallery_categories")},
      {QStringLiteral("description"), galleryText(item, "gallery_description")},
      {QStringLiteral("image"), galleryText(item, "gallery_image")},
      {QStringLiteral("file"), galleryText(item, "gallery_file")}};
  detach(openRoute(QStringLiteral("/galleryupdate"), arguments));
}

void GalleryItemCon::confirmDelete(int row) {
  if (row < 0 || row >= items.size() || !isLive()) {
    return;
  }
  const QJsonObject& item = items[row];
  const QString id = galleryText(item, "gallery_id");
  const QString file = galleryText(item, "gallery_file");
  const QString image = galleryText(item, "gallery_image");
  // Weak, so that an open question does not keep the controller alive; a "Yes" after it has gone
  // does nothing.
  const std::weak_ptr<GalleryItemCon> weak = self<GalleryItemCon>();
  dialogWithBtn(
      DialogType::question, QStringLiteral("Are you sure to delete?"), QStringLiteral("Yes"),
      [weak, id, file, image] {
        const auto controller = weak.lock();
        if (!controller || !controller->isLive()) {
          return;
        }
        // Taken before the routes go, so the deletion needs nothing of them.
        const QVariantMap arguments{{QStringLiteral("id"), id},
                                    {QStringLiteral("file"), file},
                                    {QStringLiteral("image"), image}};
        controller->replaceAllRoutes(QStringLiteral("/home"), arguments);
        detach(deleteFunction(id, file, image));
      },
      QStringLiteral("No"), [] { OverlayHost::instance().closeCurrent(); });
}

// Taken by value: the coroutine's frame owns the strings, so they outlive the dialog's callback
// that started it.
QCoro::Task<> GalleryItemCon::deleteFunction(QString id, QString file, QString image) {
  const QString endpoint = QStringLiteral("/API/gallery/gallerydelete.php");
  const FormFields fields{{QStringLiteral("id"), id},
                          {QStringLiteral("file"), file},
                          {QStringLiteral("image"), image}};
  try {
    co_await CrudUpdate().functionWithDialog(endpoint, fields,
                                             QStringLiteral("The selection has been deleted"));
  } catch (const std::exception&) {
    // A refusal shows nothing: the user stays on the home screen.
  }
}
