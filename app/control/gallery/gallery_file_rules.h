#pragma once

#include <QString>
#include <optional>

#include "widgets/picture_decoder.h"

// What the gallery forms take: a picture of "jpg", "png" or "jpeg" of at
// most 2 MiB, a document of "pdf", "ppt" or "pptx" of any size. Only the name's
// extension is checked (the backend checks the contents), the extension
// before the size. Reentrant.

// The warning dialog of a refused file.
struct GalleryRefusal {
  QString title;
  QString text;
  bool operator==(const GalleryRefusal&) const = default;
};

// The text after the last "." of `fileName`, lower-cased; the whole name when
// it has no ".".
QString galleryExtension(const QString& fileName);

inline constexpr qint64 kGalleryPictureLimit = 2097152;

// Why a picture is refused; nothing when it is taken.
std::optional<GalleryRefusal> galleryPictureRefusal(const QString& fileName, qint64 size);
// The box a gallery card shows its picture in, at its widest.
inline constexpr int kGalleryCardWidth = 1920;
inline constexpr int kGalleryCardHeight = 150;

// Why a picture, decoded as a gallery card shows it, is refused (it is no
// readable image, or too large a one of a format decoded whole); nothing
// when it shows.
std::optional<GalleryRefusal> galleryPictureUnshown(const PictureDecoder::Result& shown);
// Why a document is refused; nothing when it is taken.
std::optional<GalleryRefusal> galleryDocumentRefusal(const QString& fileName);
