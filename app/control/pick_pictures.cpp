#include "control/pick_pictures.h"

#include <exception>

#include "model/function/snack_exception.h"

QCoro::Task<std::optional<QList<PickedFile>>> pickPictures(QString title,
                                                           std::shared_ptr<Controller> owner) {
  FilePickOptions options;
  options.title = title;
  options.withReadStream = false;
  options.nameFilter = QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
  std::optional<QList<PickedFile>> picked;
  QString failure;
  try {
    picked = co_await FilePicker::pickFiles(options);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty() && (!picked || picked->isEmpty())) {
    failure = QStringLiteral("Please select an image");
  }
  if (!failure.isEmpty()) {
    if (owner->isLive()) {
      snackException(failure);
    }
    co_return std::nullopt;
  }
  co_return picked;
}
