/*
 * Decides whether a chosen file may go to the gallery and supplies the title and text of the
 * warning if not. Pictures pass two stages, first name and size, then the result of a trial
 * decoding; documents are judged by name alone.
 */
#include "control/gallery/gallery_file_rules.h"

#include <QStringList>

QString galleryExtension(const QString& fileName) {
  // "Photo.old.JPG" gives "jpg"; a name ending in "." gives an empty text, which is in neither
  // list.
  return fileName.section(QLatin1Char('.'), -1).toLower();
}

std::optional<GalleryRefusal> galleryPictureRefusal(const QString& fileName, qint64 size) {
  static const QStringList kTaken{QStringLiteral("jpg"), QStringLiteral("png"),
                                  QStringLiteral("jpeg")};
  if (!kTaken.contains(galleryExtension(fileName))) {
    return GalleryRefusal{QStringLiteral("Invalid Image Extension"),
                          QStringLiteral("The image should have a .jpg or .png extension.")};
  }
  // The limit itself is still taken: 2097152 bytes pass, 2097153 do not.
  if (size > kGalleryPictureLimit) {
    return GalleryRefusal{QStringLiteral("Image Size Exceeded"),
                          QStringLiteral("The size of the image should be less than 2 MB.")};
  }
  return std::nullopt;
}

std::optional<GalleryRefusal> galleryPictureUnshown(const PictureDecoder::Result& shown) {
  if (!shown.image.isNull()) {
    return std::nullopt;
  }
  // Both failures come with a null image, so this flag is asked first; otherwise an oversized
  // picture would be reported as unreadable.
  if (shown.tooLarge) {
    return GalleryRefusal{QStringLiteral("Image Size Exceeded"),
                          QStringLiteral("The image is too large to be shown (%1 × %2 pixels).")
                              .arg(shown.natural.width())
                              .arg(shown.natural.height())};
  }
  return GalleryRefusal{QStringLiteral("Invalid Image"),
                        QStringLiteral("The file is not a readable image.")};
}

std::optional<GalleryRefusal> galleryDocumentRefusal(const QString& fileName) {
  static const QStringList kTaken{QStringLiteral("pdf"), QStringLiteral("ppt"),
                                  QStringLiteral("pptx")};
  if (!kTaken.contains(galleryExtension(fileName))) {
    return GalleryRefusal{QStringLiteral("Invalid file Extension"),
                          QStringLiteral("The file should have a .pdf, .ppt or .pptx extension.")};
  }
  return std::nullopt;
}
