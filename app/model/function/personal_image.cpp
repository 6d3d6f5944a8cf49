/*
 * Lets the user pick a personal photo and returns it only after its extension and size pass.
 * pickPersonalImage tells the user of an unreadable or refused file itself and then returns
 * nothing, the same as for a cancel, so a caller cannot tell these cases apart.
 */
#include "personal_image.h"

#include <exception>

#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/file_picker.h"

std::optional<ImageRefusal> checkPersonalImage(const PickedFile& file) {
  // A name without a full stop is taken whole as its extension.
  const QString extension = file.name.section(QLatin1Char('.'), -1).toLower();
  // "Photo.JPG" passes as jpg and a file named just "png" passes too; "photo.png.gif" is refused.
  if (extension != QLatin1String("jpg") && extension != QLatin1String("png") &&
      extension != QLatin1String("jpeg")) {
    return ImageRefusal{QStringLiteral("Invalid Image Extension"),
                        QStringLiteral("The image should have a .jpg or .png extension.")};
  }
  // Exactly 2097152 bytes still passes.
  if (file.size > kPersonalImageMaxBytes) {
    return ImageRefusal{QStringLiteral("Image Size Exceeded"),
                        QStringLiteral("The size of the image should be less than 2 MB.")};
  }
  return std::nullopt;
}

QCoro::Task<std::optional<PickedFile>> pickPersonalImage() {
  std::optional<PickedFile> file;
  std::optional<QString> unreadable;
  try {
    file = co_await FilePicker::pickFile();
  } catch (const std::exception&) {
    unreadable = errorText(std::current_exception());
  }
  if (unreadable) {
    snackException(*unreadable);
    co_return std::nullopt;
  }
  if (!file) {
    co_return std::nullopt;
  }
  if (const auto refusal = checkPersonalImage(*file)) {
    dialogWithoutBtn(refusal->title, refusal->desc, DialogType::warning);
    co_return std::nullopt;
  }
  co_return file;
}
