#include "outgoing_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "own_files.h"

namespace {

constexpr QFileDevice::Permissions kOutgoingFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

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

namespace {

std::unique_ptr<QFile> failOutgoing(QString* error, const QString& reason) {
  if (error) {
    *error = reason;
  }
  return std::unique_ptr<QFile>();
}

// The path of `baseName` in the folder; empty (with the reason) when there is none.
QString outgoingPath(const QString& baseName, QString* error) {
  if (!isPlainFileName(baseName)) {
    failOutgoing(error, QStringLiteral("\"%1\" is no plain file name").arg(baseName));
    return {};
  }
  const QString folder = outgoingFolder();
  if (folder.isEmpty()) {
    failOutgoing(error, QStringLiteral("The folder for outgoing files cannot be made"));
    return {};
  }
  return QDir(folder).filePath(baseName);
}

}  // namespace

std::unique_ptr<QFile> createUnusedOutgoingFile(const QString& baseName,
                                                bool* taken,
                                                QString* error) {
  if (taken) {
    *taken = false;
  }
  const QString path = outgoingPath(baseName, error);
  if (path.isEmpty()) {
    return nullptr;
  }
  auto file = std::make_unique<QFile>(path);
  // NewOnly refuses whatever stands under the name, a link included, and leaves it as it is.
  if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly, kOutgoingFileMode)) {
    const QFileInfo there(path);
    if (taken && (there.exists() || there.isSymLink())) {
      *taken = true;
    }
    return failOutgoing(error, file->errorString());
  }
  return file;
}

std::unique_ptr<QFile> createOutgoingFile(const QString& baseName, QString* error) {
  const auto fail = [error](const QString& reason) { return failOutgoing(error, reason); };
  const QString path = outgoingPath(baseName, error);
  if (path.isEmpty()) {
    return nullptr;
  }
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

std::unique_ptr<QFile> createOutgoingDraft(QString* error) {
  const QString folder = outgoingFolder();
  if (folder.isEmpty()) {
    return failOutgoing(error, QStringLiteral("The folder for outgoing files cannot be made"));
  }
  // A short name of its own, whatever the length of the name it is meant for.
  auto draft =
      std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral(".draft-XXXXXX")));
  // Its place is taken by the rename, or it is removed by whoever gave up on it.
  draft->setAutoRemove(false);
  if (!draft->open()) {
    return failOutgoing(error, draft->errorString());
  }
  if (!draft->setPermissions(kOutgoingFileMode)) {
    const QString reason = draft->errorString();
    draft->remove();
    return failOutgoing(error, reason);
  }
  return draft;
}

QString commitOutgoingDraft(const QString& draftPath, const QString& baseName, QString* error) {
  const QString path = outgoingPath(baseName, error);
  std::error_code failure;
  if (!path.isEmpty()) {
    // rename() replaces the name in one step, where QFile::rename refuses a name that is taken.
    std::filesystem::rename(std::filesystem::path(draftPath.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), failure);
    if (!failure) {
      return path;
    }
    if (error) {
      *error = QString::fromStdString(failure.message());
    }
  }
  QFile::remove(draftPath);
  return {};
}
