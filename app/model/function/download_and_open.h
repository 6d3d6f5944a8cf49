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
// leaves nothing that would pass for the file later; for the same reason a
// file there that is no PDF is no copy and is fetched anew. UI thread only.

// `received` of `total` bytes; `total` is -1 while unknown.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// Whether `fileName` is a name the download accepts.
bool isDownloadablePdfName(const QString& fileName);

// The address of `fileName` in the backend's `folder` (such as
// "/API/upload/drug_store/"), the name percent-encoded.
QUrl storedFileUrl(const QString& folder, const QString& fileName);

// Opens Documents/<fileName> (Documents/<subfolder>/<fileName> when a
// subfolder, a plain name made owner-only, is given), fetched from `folder`
// first unless a PDF stands there. Throws std::runtime_error for every
// refusal and failure (a name refused, no folder, a transfer failed or
// stalled, another status than 200, a cut, oversized or non-PDF body,
// nothing to open it). When the session ends meanwhile
// it throws SessionEnded (a file kept as it ended is removed again); when
// `stillWanted` says no once the body is in, nothing is kept, and once the
// file is kept, nothing is opened. Every file kept or opened is entered in
// the signed-in account's list of downloads (keptDownloads).
QCoro::Task<> downloadAndOpenFile(QString folder,
                                  QString fileName,
                                  DownloadProgress onProgress,
                                  std::function<bool()> stillWanted,
                                  QString subfolder = {});

// The Documents folder the downloads go into (made when missing); empty
// when it cannot be used.
QString downloadFolder();

// The files the downloads keep for the signed-in account, relative to the
// Documents folder ("name.pdf", "<subfolder>/name.pdf"), from a list of the
// application's own (owner-only), so that sign-out takes exactly these away
// and never a file the user put there. Names that are no such path are left
// out.
QStringList keptDownloads();
// Replaces the list; gives the reason of a failure, or an empty text.
QString setKeptDownloads(const QStringList& files);
// Whether `relative` is a path the list may hold: a downloadable name,
// under at most one plain subfolder.
bool isKeptDownloadPath(const QString& relative);
