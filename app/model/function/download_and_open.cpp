#include "model/function/download_and_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <iostream>
#include <memory>
#include <stdexcept>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "control/crud_transport.h"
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

QString keptDownloadsPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("downloads.json"));
}

// Enters `relative` in the account's list; a failure only costs the file its
// removal at sign-out, so it is told and the opening goes on.
void keepDownload(const QString& relative) {
  QStringList files = keptDownloads();
  if (files.contains(relative)) {
    return;
  }
  files << relative;
  const QString failure = setKeptDownloads(files);
  if (!failure.isEmpty()) {
    std::cout << "The list of downloads cannot be kept: " << failure.toStdString() << std::endl;
  }
}

// What a file of that kind begins with.
const QByteArray kPdfStart = QByteArrayLiteral("%PDF-");

// Whether the file at `path` begins as a PDF does: a page that a proxy or a
// captive portal answered in its place does not, and is no copy of the file.
bool holdsPdf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(kPdfStart.size()) == kPdfStart;
}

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
  // Only a file that is what its name says counts as the copy: a folder of
  // that name, or a page kept in its place, is no PDF and is fetched anew.
  if (QFileInfo(path).isFile() && holdsPdf(path)) {
    // Opened as the copy of the stored file: from now on the account's.
    keepDownload(relative);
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
  const auto commit = [saving]() -> QString {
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
  keepDownload(relative);
  if (stillWanted && !stillWanted()) {
    co_return;
  }
  openOrFail(path);
}

QString downloadFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !makeOwnerOnlyPath(folder)) {
    return {};
  }
  return folder;
}

bool isKeptDownloadPath(const QString& relative) {
  const QStringList parts = relative.split(QLatin1Char('/'));
  return (parts.size() == 1 || (parts.size() == 2 && isPlainFileName(parts.first()))) &&
         isDownloadablePdfName(parts.last());
}

QStringList keptDownloads() {
  QFile file(keptDownloadsPath());
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringList files;
  for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
    if (value.isString() && isKeptDownloadPath(value.toString())) {
      files << value.toString();
    }
  }
  return files;
}

QString setKeptDownloads(const QStringList& files) {
  if (files.isEmpty()) {
    const QString path = keptDownloadsPath();
    return !QFileInfo::exists(path) || QFile::remove(path)
               ? QString()
               : QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(path));
  }
  return writeOwnerOnly(
      keptDownloadsPath(),
      QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact));
}
