#include "account_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "own_files.h"

namespace {

constexpr QFileDevice::Permissions kAccountFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::filesystem::path nativePathOf(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

bool refuseMove(QString* error, const QString& reason) {
  if (error) {
    *error = reason;
  }
  return false;
}

}  // namespace

QString accountKey(const QString& company, const QString& id) {
  if (id.isEmpty()) {
    return {};
  }
  // A separator that neither text holds keeps "a"+"bc" apart from "ab"+"c".
  QByteArray identity = company.toUtf8();
  identity.append('\0');
  identity.append(id.toUtf8());
  return QString::fromLatin1(
      QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

QString accountFolder(const QString& key) {
  if (key.isEmpty()) {
    return {};
  }
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) {
    return {};
  }
  const QString accounts = QDir(data).filePath(QStringLiteral("accounts"));
  const QString folder = QDir(accounts).filePath(key);
  if (!makeOwnerOnlyPath(folder) || !isOwnFolder(accounts) || !isOwnFolder(folder)) {
    return {};
  }
  return folder;
}

bool moveAccountFile(const QString& from, const QString& to, QString* error) {
  const QFileInfo target(to);
  if (target.isSymLink() || target.isDir() || (target.exists() && target.size() > 0)) {
    return refuseMove(error, QStringLiteral("%1 is taken").arg(QDir::toNativeSeparators(to)));
  }
  if (!makeOwnerOnlyPath(target.absolutePath())) {
    return refuseMove(
        error, QStringLiteral("The folder of %1 cannot be made").arg(QDir::toNativeSeparators(to)));
  }
  std::error_code failure;
  // rename() replaces the empty file in one step and moves a link as a link.
  std::filesystem::rename(nativePathOf(from), nativePathOf(to), failure);
  if (!failure) {
    return true;
  }
  const QFileInfo source(from);
  if (source.isSymLink() || !source.isFile()) {
    return refuseMove(error, QString::fromStdString(failure.message()));
  }
  // Another file system: a copy of the owner's alone takes its place.
  std::error_code copyFailure;
  std::filesystem::copy_file(nativePathOf(from), nativePathOf(to),
                             std::filesystem::copy_options::overwrite_existing, copyFailure);
  if (copyFailure || !QFile::setPermissions(to, kAccountFileMode)) {
    QFile::remove(to);
    return refuseMove(error,
                      QString::fromStdString((copyFailure ? copyFailure : failure).message()));
  }
  if (!QFile::remove(from)) {
    QFile::remove(to);
    return refuseMove(error,
                      QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(from)));
  }
  return true;
}
