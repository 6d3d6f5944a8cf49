#include "model/function/download_and_open.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

#include "control/crud_transport.h"
#include "model/function/upload_address.h"
#include "services/outgoing_files.h"
#include "services/own_files.h"
#include "state/file_opener.h"

namespace {

[[noreturn]] void refuseDownload(const QString& why) {
  throw std::runtime_error(why.toStdString());
}

void openDownloaded(const QString& path, const std::function<bool()>& stillWanted) {
  if (stillWanted && !stillWanted()) {
    return;
  }
  if (!FileOpener::open(path)) {
    refuseDownload(QStringLiteral("No application opened %1").arg(path));
  }
}

}  // namespace

bool isOpenablePdfName(const QString& fileName) {
  return isPlainFileName(fileName) && fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

QString downloadedFilePath(const QString& subfolder, const QString& fileName) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).filePath(subfolder + QLatin1Char('/') + fileName);
}

QCoro::Task<> downloadAndOpenFile(QString area,
                                  QString fileName,
                                  DownloadProgress onProgress,
                                  std::function<bool()> stillWanted,
                                  QString subfolder) {
  if (!isOpenablePdfName(fileName) || !isPlainFileName(subfolder)) {
    refuseDownload(QStringLiteral("\"%1\" is no PDF file name").arg(fileName));
  }
  const QString path = downloadedFilePath(subfolder, fileName);
  const QFileInfo existing(path);
  if (existing.exists() || existing.isSymLink()) {
    if (!existing.isFile() || existing.isSymLink()) {
      refuseDownload(QStringLiteral("%1 is no regular file").arg(path));
    }
    openDownloaded(path, stillWanted);
    co_return;
  }
  if (!makeOwnerOnlyPath(existing.absolutePath())) {
    refuseDownload(QStringLiteral("The folder %1 cannot be made").arg(existing.absolutePath()));
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    refuseDownload(file.errorString());
  }
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const HttpAnswer answer =
      co_await getIntoDevice(QUrl(uploadAddress(area, fileName)), &file, onProgress);
  if (answer.failure || answer.status != 200) {
    file.cancelWriting();
    refuseDownload(answer.failure ? answer.failure->description
                                  : QStringLiteral("HTTP status %1").arg(answer.status));
  }
  if (!file.commit()) {
    refuseDownload(file.errorString());
  }
  openDownloaded(path, stillWanted);
}
