#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "state/controller.h"
#include "state/file_picker.h"

// The file dialog's filter of every pick of pictures.
QString pictureNameFilter();

// Asks the file picker for pictures to make a PDF of, titled `title`. None
// after the reason has been told (the picker's failure, or "Please select an
// image" when nothing was chosen), as a snackbar only while `owner` is live.
QCoro::Task<std::optional<QList<PickedFile>>> pickPictures(QString title,
                                                           std::shared_ptr<Controller> owner);

// Opens the PDF made of the picked pictures, when there is one, with the
// system's viewer; "The file <name> cannot be opened" when it cannot be.
void openPicturesPdf(const std::optional<QString>& path);
