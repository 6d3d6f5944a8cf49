#pragma once

#include <QString>
#include <optional>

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
// Why a document is refused; nothing when it is taken.
std::optional<GalleryRefusal> galleryDocumentRefusal(const QString& fileName);
