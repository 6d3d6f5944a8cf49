#include "outgoing_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "own_files.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr QFileDevice::Permissions kOutgoingFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOutgoingFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool isOwnFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (info.isSymLink() || !info.isDir()) {
    return false;
  }
#ifdef Q_OS_UNIX
  if (info.ownerId() != ::getuid()) {
    return false;
  }
#endif
  // A folder made by an older version, or by hand, is closed as well.
  return QFile::setPermissions(folder, kOutgoingFolderMode);
}

}  // namespace

QString outgoingFolder() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (cache.isEmpty()) {
    return {};
  }
  const QString folder = QDir(cache).filePath(QStringLiteral("outgoing"));
  if (!makeOwnerOnlyPath(folder) || !isOwnFolder(folder)) {
    return {};
  }
  return folder;
}

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QChar(0));
}

std::unique_ptr<QFile> createOutgoingFile(const QString& baseName, QString* error) {
  const auto fail = [error](const QString& reason) {
    if (error) {
      *error = reason;
    }
    return std::unique_ptr<QFile>();
  };
  if (!isPlainFileName(baseName)) {
    return fail(QStringLiteral("\"%1\" is no plain file name").arg(baseName));
  }
  const QString folder = outgoingFolder();
  if (folder.isEmpty()) {
    return fail(QStringLiteral("The folder for outgoing files cannot be made"));
  }
  const QString path = QDir(folder).filePath(baseName);
  const QFileInfo earlier(path);
  const bool there = earlier.isSymLink() || earlier.exists();  // a dangling link too
  if ((earlier.isDir() && !earlier.isSymLink()) || (there && !QFile::remove(path))) {
    return fail(QStringLiteral("The file %1 cannot be replaced").arg(baseName));
  }
  auto file = std::make_unique<QFile>(path);
  // NewOnly refuses whatever appeared under the name meanwhile, a link included.
  if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, kOutgoingFileMode)) {
    return fail(file->errorString());
  }
  return file;
}
