#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// The download and open of a file the backend keeps (an invoice's PDF, a
// feedback attachment): the copy in the user's Documents folder is opened
// with the desktop's application, fetched first when no such copy is there.
// The backend's name is taken only as a plain base name ending in ".pdf"
// (any case) that the folder's file system can hold: never a folder of its
// own nor a way out of the Documents folder, which also holds the record
// store's files; a refused name sends no request. A fetch streams to disk
// within AnswerLimits::storedFileBytes and is kept only when the answer is
// 200, its body whole and a PDF (it begins with "%PDF-"), and only once the
// file is complete, so a failed, cut, oversized or substituted download
// leaves nothing that would pass for the file later. A file already at the
// name, whatever it holds, is opened as it is and nothing is fetched over it:
// it may be the user's own. UI thread only.

// `received` of `total` bytes; `total` is -1 while unknown.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Whether `fileName` is a name the download accepts.
bool isDownloadablePdfName(const QString& fileName);

// The address of `fileName` in the backend's `folder` (such as
// "/API/upload/drug_store/"), the name percent-encoded.
QUrl storedFileUrl(const QString& folder, const QString& fileName);

// Opens Documents/<fileName> (Documents/<subfolder>/<fileName> when a
// subfolder, a plain name made owner-only, is given), fetched from `folder`
// first unless a file stands there. Throws std::runtime_error for every
// refusal and failure (a name refused, no folder, a folder or a broken link
// at the name, a transfer failed or stalled, another status than 200, a cut,
// oversized or non-PDF body, nothing to open it). When the session ends
// meanwhile it throws SessionEnded (a file kept as it ended is removed
// again); when `stillWanted` says no once the body is in, nothing is kept,
// and once the file is kept, nothing is opened. Only a file this download
// kept is entered among the signed-in account's downloads
// (recordAccountDownload), which sign-out takes away with the account.
QCoro::Task<> downloadAndOpenFile(QString folder,
                                  QString fileName,
                                  DownloadProgress onProgress,
                                  std::function<bool()> stillWanted,
                                  QString subfolder = {});
