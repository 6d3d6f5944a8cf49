#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "state/picked_file.h"

// The personal photo of the user forms.

// The largest photo accepted, in bytes (2 MiB).
inline constexpr qint64 kPersonalImageMaxBytes = 2097152;

// Why a picked file cannot be the photo: the warning's title and text.
struct ImageRefusal {
  QString title;
  QString desc;
};

// Checks the extension (the text after the last full stop, or the whole name
// without one, in lower case: jpg, png or jpeg) and then the size.
std::optional<ImageRefusal> checkPersonalImage(const PickedFile& file);

// Asks the file picker for one file, opened for reading, and checks it. Gives
// the accepted file; nothing when the user cancels, and nothing after the
// warning dialog of a refused file (or the snackbar of one that cannot be
// read), so the caller keeps its earlier choice.
QCoro::Task<std::optional<PickedFile>> pickPersonalImage();
