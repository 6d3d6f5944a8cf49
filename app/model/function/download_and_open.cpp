#include "model/function/download_and_open.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>
#include <stdexcept>

#include "control/crud_transport.h"
#include "services/outgoing_files.h"
#include "services/own_files.h"
#include "state/file_opener.h"

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

[[noreturn]] void refuse(const QString& why) {
  throw std::runtime_error(why.toStdString());
}

QString documentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !makeOwnerOnlyPath(folder)) {
    refuse(QStringLiteral("The Documents folder cannot be used"));
  }
  return folder;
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
  QString place = documentsFolder();
  if (!subfolder.isEmpty()) {
    place = QDir(place).filePath(subfolder);
    if (!makeOwnerOnlyPath(place)) {
      refuse(QStringLiteral("The folder %1 cannot be made").arg(QDir::toNativeSeparators(place)));
    }
  }
  const QString path = QDir(place).filePath(fileName);
  // Only a file counts as the copy: a folder of that name is no PDF.
  if (QFileInfo(path).isFile()) {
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
  const std::function<void(const QByteArray&)> sink = [file](const QByteArray& piece) {
    file->write(piece);
  };
  const HttpAnswer answer = co_await getStreamed(url, sink, onProgress);
  if (answer.failure) {
    refuse(answer.failure->description);
  }
  if (answer.status != 200) {
    refuse(QStringLiteral("The server answered with the status %1").arg(answer.status));
  }
  if (stillWanted && !stillWanted()) {
    co_return;
  }
  if (!file->commit()) {
    refuse(file->errorString());
  }
  openOrFail(path);
}
