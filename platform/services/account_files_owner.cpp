/*
 * Keeps the owner record as a small JSON object and reports trouble as values: a state from
 * reading, a text from writing and clearing. Writing goes through a temporary file that replaces
 * the record only at commit(), so a reader finds the old record or the new one, not a mix. Outside
 * Windows the file's bytes are synced before that replacement and the folder after it; clearing
 * syncs the folder too.
 */
#include "account_files_owner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <iostream>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

#include "own_files.h"

namespace {

constexpr QFileDevice::Permissions kOwnerRecordMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString ownerRecordPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("owner.json"));
}

// A rename or a removal is on the disk only once its folder is: otherwise a
// power cut can bring the old record back, or none at all.
bool syncFolderOf(const QString& path) {
#ifdef Q_OS_WIN
  // No folder sync is done on Windows; the callers take this as success.
  Q_UNUSED(path);
  return true;
#else
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
#endif
}

}  // namespace

OwnerRecord readOwnerRecord() {
  const QString path = ownerRecordPath();
  QFile file(path);
  // A dangling link does not exist for QFile, yet something stands there: it goes on to open() and
  // ends as unreadable, not as none.
  if (!file.exists() && !QFileInfo(path).isSymLink()) {
    return {};
  }
  const bool opened = file.open(QIODevice::ReadOnly);
  const QByteArray bytes = opened ? file.read(64 * 1024) : QByteArray();
  if (!opened || file.error() != QFileDevice::NoError) {
    // It may be whole and only held from us now: never read as no owner.
    return {OwnerRecord::State::unreadable,
            {},
            QStringLiteral("The owner record %1 cannot be read (%2)")
                .arg(QDir::toNativeSeparators(path), file.errorString())};
  }
  file.close();
  // Bytes that hold no JSON object give an empty one, whose missing values fail isString() below.
  // An empty company passes, but the id has to be a usable one.
  const QJsonObject object = QJsonDocument::fromJson(bytes).object();
  const QJsonValue company = object.value(QStringLiteral("company"));
  const QJsonValue id = object.value(QStringLiteral("id"));
  if (!company.isString() || !id.isString() || !isUsableAccountId(id.toString())) {
    const QString aside = keepAside(path);
    std::cout << "Account data: the owner record " << path.toStdString()
              << " is damaged; it was kept as " << aside.toStdString() << std::endl;
    return {OwnerRecord::State::damaged, {}, {}};
  }
  return {OwnerRecord::State::owner, {company.toString(), id.toString()}, {}};
}

QString writeOwnerRecord(const Account& owner) {
  const QString path = ownerRecordPath();
  const QString folder = QFileInfo(path).absolutePath();
  if (!makeOwnerOnlyPath(folder)) {
    return QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
  }
  const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("company"), owner.company},
                                                     {QStringLiteral("id"), owner.id}})
                               .toJson(QJsonDocument::Compact);
  QSaveFile file(path);
  // The mode is set before the bytes go in, so others cannot read them meanwhile. flush() hands
  // Qt's buffer to the system, as the fsync() below covers only what has got there. Returning
  // without commit() drops the temporary file and leaves the old record.
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerRecordMode) ||
      file.write(bytes) != bytes.size() || !file.flush()) {
    return file.errorString();
  }
#ifndef Q_OS_WIN
  if (::fsync(file.handle()) != 0) {
    file.cancelWriting();
    return QStringLiteral("The owner record cannot be synced to the disk");
  }
#endif
  if (!file.commit()) {
    return file.errorString();
  }
  // The new record already stands here: a failed folder sync is reported but does not bring the
  // old one back.
  return syncFolderOf(path) ? QString()
                            : QStringLiteral("The folder of the owner record cannot be synced");
}

QString clearOwnerRecord() {
  const QString path = ownerRecordPath();
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
    return {};
  }
  if (!QFile::remove(path)) {
    return QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(path));
  }
  return syncFolderOf(path) ? QString()
                            : QStringLiteral("The folder of the owner record cannot be synced");
}
