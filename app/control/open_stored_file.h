#pragma once

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>
#include <memory>

#include "state/controller.h"

// What a failed download or opening of a stored file says.
inline const QString kStoredFileFailed =
    QStringLiteral("Failed to open file, Please try again later");

// The download and open of a file the backend stores in `folder` (see
// downloadAndOpenFile), for `owner`, which keeps the marks and the progress
// (both live as long as the owner, which this task keeps alive): marks the
// file busy under "<subfolder>/<fileName>" (just the name without a
// subfolder) and refreshes; every report with a known total sets `progress`
// to its fraction (downloads running together share it: the last report
// wins); every refusal and failure shows kStoredFileFailed while the owner is
// live; at the end, whatever happened, the mark is cleared, the progress is 0
// and the owner refreshes.
QCoro::Task<> openStoredFile(std::shared_ptr<Controller> owner,
                             QMap<QString, bool>* marks,
                             Rx<double>* progress,
                             QString folder,
                             QString fileName,
                             QString subfolder = {});
