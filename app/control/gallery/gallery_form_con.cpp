/*
 * Runs the file choice and the field check that the gallery forms build on. Both upload methods
 * lead into pick, which waits for the file dialog, applies the file rules, test-decodes a picture
 * and only then replaces the stored choice. Every early exit leaves the earlier choice in place.
 * After each wait it asks isLive before it shows a dialog or changes the form.
 */
#include "control/gallery/gallery_form_con.h"

#include <QFile>

#include "control/gallery/gallery_file_rules.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "state/file_picker.h"
#include "state/services.h"

GalleryFormCon::GalleryFormCon() : service(Services::instance().get<MyService>()) {}

std::optional<QString> GalleryFormCon::required(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("This is required");
  }
  return std::nullopt;
}

std::optional<QString> GalleryFormCon::requiredCategory(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("This Is Required");
  }
  return std::nullopt;
}

bool GalleryFormCon::validateForm() {
  // Runs before the loop, which returns at the first empty text, so that the fields get their
  // error marks in either case. The form's own verdict counts only when all four texts are filled.
  const bool marked = formKey.validate();
  for (const TextEditingController* text : {&name, &sci, &category, &description}) {
    if (required(text->text())) {
      return false;
    }
  }
  return marked;
}

void GalleryFormCon::warn(const QString& title) const {
  if (isLive()) {
    dialogWithoutBtn(title, QString(), DialogType::warning);
  }
}

// Not a coroutine itself: it passes on the task of pick, which holds the controller alive.
QCoro::Task<> GalleryFormCon::uploadImage() {
  return pick(Pick::picture);
}

QCoro::Task<> GalleryFormCon::uploadFuc() {
  return pick(Pick::document);
}

QCoro::Task<> GalleryFormCon::pick(Pick kind) {
  auto self = this->self<GalleryFormCon>();
  FilePickOptions options;
  options.title = kind == Pick::picture ? QStringLiteral("Choose Image")
                                        : QStringLiteral("Choose File");
  std::optional<PickedFile> picked;
  // Carries the error out of the handler, so that it is shown only after the isLive check.
  QString failure;
  try {
    picked = co_await FilePicker::pickFile(options);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (!isLive()) {
    co_return;
  }
  if (!failure.isEmpty()) {
    snackException(failure);
    co_return;
  }
  // A cancelled dialog is no error: listeners are updated and the earlier file stays.
  if (!picked) {
    update();
    co_return;
  }
  const std::optional<GalleryRefusal> refusal =
      kind == Pick::picture ? galleryPictureRefusal(picked->name, picked->size)
                            : galleryDocumentRefusal(picked->name);
  if (refusal) {
    dialogWithoutBtn(refusal->title, refusal->text, DialogType::warning);
    co_return;
  }
  if (kind == Pick::picture) {
    // A picture that no gallery card could show is refused before it is
    // sent, not found broken by every user afterwards.
    QFile file(picked->path);
    // Reading stops one byte past the limit, which bounds the memory used even if the file has
    // grown since it was picked. A file that cannot be opened gives empty bytes, with no picture
    // in them to decode.
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(kGalleryPictureLimit + 1)
                                                            : QByteArray();
    const PictureDecoder::Result shown = co_await PictureDecoder::decodeApart(
        bytes, {QSize(kGalleryCardWidth, kGalleryCardHeight), Qt::KeepAspectRatio});
    // Asked again because the decoding was a second wait, during which the form may have closed.
    if (!isLive()) {
      co_return;
    }
    if (const std::optional<GalleryRefusal> unshown = galleryPictureUnshown(shown)) {
      dialogWithoutBtn(unshown->title, unshown->text, DialogType::warning);
      co_return;
    }
  }
  (kind == Pick::picture ? picture : document) = std::move(picked);
  update();
}
