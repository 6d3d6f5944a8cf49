#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QtGlobal>
#include <functional>

// (received bytes, total bytes); the total is -1 when the server gives none.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Whether `fileName` may be fetched and opened: a plain base name (not "",
// "." or "..", no "/" or "\\" on any platform) ending in ".pdf" in any case.
bool isOpenablePdfName(const QString& fileName);

// The local place of `fileName`: the Documents folder, `subfolder`, the name.
QString downloadedFilePath(const QString& subfolder, const QString& fileName);

// Opens the file `fileName` of the backend's upload folder `area` with the
// desktop's application for it. A regular file already at its local place is
// opened without a request; otherwise it is fetched (GET, with progress)
// through a save file that is committed only on HTTP 200 after a whole
// transfer, so a failed download leaves no file. `subfolder` (a plain name)
// is made owner-only under the Documents folder. The file is opened only
// while `stillWanted()` holds. A refused name, a failed download, a file
// error or an open that no application took throws std::runtime_error; a
// name is refused before any request. UI thread only.
QCoro::Task<> downloadAndOpenFile(QString area,
                                  QString fileName,
                                  DownloadProgress onProgress,
                                  std::function<bool()> stillWanted,
                                  QString subfolder);
