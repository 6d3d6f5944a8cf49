#include "model/function/download_and_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "control/crud_transport.h"
#include "services/account_files.h"
#include "services/answer_limits.h"
#include "services/outgoing_files.h"
#include "services/own_files.h"
#include "state/file_opener.h"
#include "state/off_ui_thread.h"
#include "state/session.h"

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void refuse(const QString& why) {
  throw std::runtime_error(why.toStdString());
}

QString documentsFolder() {
  const QString folder = downloadFolder();
  if (folder.isEmpty()) {
    refuse(QStringLiteral("The Documents folder cannot be used"));
  }
  return folder;
}

// What a file of that kind begins with.
const QByteArray kPdfStart = QByteArrayLiteral("%PDF-");

// Whether the file system of `folder` takes `name`: a name too long for it
// would be fetched whole and then fail to be kept.
bool nameFits(const QString& folder, const QString& name) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
  return name.size() <= 255;
#else
  long limit = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  if (limit <= 0) {
    limit = 255;
  }
  return QFile::encodeName(name).size() <= limit;
#endif
}

void openOrFail(const QString& path) {
  if (!FileOpener::open(path)) {
    refuse(QStringLiteral("No application opened %1").arg(QDir::toNativeSeparators(path)));
  }
}

}  // namespace

bool isDownloadablePdfName(const QString& fileName) {
  return isPlainFileName(fileName) && fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QUrl storedFileUrl(const QString& folder, const QString& fileName) {
  return endpointUrl(folder + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

QCoro::Task<> downloadAndOpenFile(QString folder,
                                  QString fileName,
                                  DownloadProgress onProgress,
                                  std::function<bool()> stillWanted,
                                  QString subfolder) {
  if (!isDownloadablePdfName(fileName)) {
    refuse(QStringLiteral("The file name %1 is refused").arg(fileName));
  }
  if (!subfolder.isEmpty() && !isPlainFileName(subfolder)) {
    refuse(QStringLiteral("The folder name %1 is refused").arg(subfolder));
  }
  const quint64 session = Session::current();
  const QString relative = subfolder.isEmpty() ? fileName : subfolder + QLatin1Char('/') + fileName;
  QString place = documentsFolder();
  if (!subfolder.isEmpty()) {
    place = QDir(place).filePath(subfolder);
    if (!makeOwnerOnlyPath(place)) {
      refuse(QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(place)));
    }
  }
  if (!nameFits(place, fileName)) {
    refuse(QStringLiteral("The file name %1 is too long").arg(fileName));
  }
  const QString path = QDir(place).filePath(fileName);
  // Whatever stands at the name is opened as it is and never fetched over:
  // it may be the user's own file (a PDF with bytes before its header is
  // still one), which only the account's own downloads are entered as.
  const QFileInfo there(path);
  if (there.exists() || there.isSymLink()) {
    if (there.isDir() || !there.exists()) {
      refuse(QStringLiteral("%1 is no file to open").arg(QDir::toNativeSeparators(path)));
    }
    openOrFail(path);
    co_return;
  }
  // Written beside the target and renamed over it only when whole.
  auto file = std::make_shared<QSaveFile>(path);
  if (!file->open(QIODevice::WriteOnly) || !file->setPermissions(kOwnerOnlyFile)) {
    refuse(file->errorString());
  }
  // Named before the await: g++ 12 may destroy the temporaries of an awaited
  // call twice when an exception leaves the coroutine.
  const QUrl url = storedFileUrl(folder, fileName);
  // The first bytes decide whether the body is a PDF at all; one that is not
  // ends the transfer there.
  auto start = std::make_shared<QByteArray>();
  const std::function<bool(const QByteArray&)> sink = [file, start](const QByteArray& piece) {
    if (start->size() < kPdfStart.size()) {
      start->append(piece.left(kPdfStart.size() - start->size()));
      if (!kPdfStart.startsWith(*start)) {
        return false;
      }
    }
    return file->write(piece) == piece.size();
  };
  const qint64 limit = AnswerLimits::current().storedFileBytes;
  const HttpAnswer answer = co_await getStreamed(url, sink, onProgress, limit);
  if (answer.failure) {
    refuse(answer.failure->description);
  }
  if (answer.status != 200) {
    refuse(QStringLiteral("The server answered with the status %1").arg(answer.status));
  }
  if (*start != kPdfStart) {
    refuse(QStringLiteral("The answer for %1 is no PDF").arg(fileName));
  }
  if (stillWanted && !stillWanted()) {
    co_return;
  }
  // Committing flushes the whole body to the disk, which on a large file
  // holds the thread for a good part of a second: it runs off the UI thread,
  // which meanwhile leaves the file alone. The file stays this frame's, to be
  // released here on its own thread.
  QSaveFile* const saving = file.get();
  // A file the user put at the name meanwhile is never replaced.
  const auto commit = [saving, path]() -> QString {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
      saving->cancelWriting();
      saving->commit();
      return QStringLiteral("%1 was put there meanwhile").arg(QDir::toNativeSeparators(path));
    }
    return saving->commit() ? QString() : saving->errorString();
  };
  const QString failure = co_await offUiThread(commit);
  if (!failure.isEmpty()) {
    refuse(failure);
  }
  if (!Session::isCurrent(session)) {
    // Signed out while it was written: the former account's files have been
    // taken away, and this one must not stay for the next account.
    QFile::remove(path);
    throw SessionEnded();
  }
  recordAccountDownload(relative);
  if (stillWanted && !stillWanted()) {
    co_return;
  }
  openOrFail(path);
}
