/*
 * Creates folders and files with owner-only modes, and moves files aside under unused names.
 * writeOwnerOnly() has makeOwnerOnlyPath() supply the folder before it opens anything. Failures
 * come back as return values, not exceptions: false, a reason or an empty name, depending on the
 * function.
 */
#include "own_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

bool makeOwnerOnlyPath(const QString& folder) {
  const QFileInfo info(folder);
  if (info.isDir()) {
    return true;
  }
  if (info.exists()) {
    return false;
  }
  const QString parent = info.absolutePath();
  // The recursion ends at an existing folder or at the root, which is its own parent. For /a/b/c
  // with only /a present, b is made before c.
  if (parent != info.absoluteFilePath() && !makeOwnerOnlyPath(parent)) {
    return false;
  }
  // mkdir() also fails when someone else made the folder in the meantime; that still counts as
  // success.
  return QDir().mkdir(info.absoluteFilePath(), kOwnerFolder) || QFileInfo(folder).isDir();
}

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
  return QFile::setPermissions(folder, kOwnerFolder);
}

QString writeOwnerOnly(const QString& path, const QByteArray& bytes) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!makeOwnerOnlyPath(folder)) {
    return QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
  }
  // Any return before commit() discards the new file and leaves the old one untouched.
  QSaveFile file(path);
  // The new file takes the place of the old one: it is made for the owner
  // before a byte is written, whatever modes the old one had.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerFile)) {
    return file.errorString();
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    return file.errorString();
  }
  return QString();
}

QString keepAside(const QString& path) {
  QString aside = path + QStringLiteral(".damaged");
  if (QFileInfo::exists(aside)) {
    const QString stamped =
        aside + QLatin1Char('-') +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    aside = stamped;
    // When the stamped name is taken as well, "-2", "-3" and so on are tried until one is free.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
      aside = stamped + QLatin1Char('-') + QString::number(n);
    }
  }
  return QFile::rename(path, aside) ? aside : QString();
}
