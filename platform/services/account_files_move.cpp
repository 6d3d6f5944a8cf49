/*
 * Moves a file by rename, and by copy and removal where the rename fails. moveAccountFile looks at
 * the target first, makes its folder next and touches the source last, so a taken target is
 * refused before anything on disk changes. sameFileBytes stands apart from the move and only
 * reads.
 */
#include "account_files_move.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "own_files.h"

namespace {

constexpr QFileDevice::Permissions kAccountFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::filesystem::path nativePathOf(const QString& path) {
  return std::filesystem::path(path.toStdU16String());
}

MoveOutcome refuseMove(QString* error, MoveOutcome outcome, const QString& reason) {
  if (error) {
    *error = reason;
  }
  return outcome;
}

}  // namespace

MoveOutcome moveAccountFile(const QString& from,
                            const QString& to,
                            bool replaceEmpty,
                            QString* error) {
  const QFileInfo target(to);
  // exists() follows links, so a dangling link looks absent to it; isSymLink() makes that count as
  // standing too.
  const bool stands = target.exists() || target.isSymLink();
  if (stands && (!replaceEmpty || target.isSymLink() || !target.isFile() || target.size() > 0)) {
    return refuseMove(error, MoveOutcome::taken,
                      QStringLiteral("%1 is taken").arg(QDir::toNativeSeparators(to)));
  }
  if (!makeOwnerOnlyPath(target.absolutePath())) {
    return refuseMove(
        error, MoveOutcome::failed,
        QStringLiteral("The folder of %1 cannot be made").arg(QDir::toNativeSeparators(to)));
  }
  std::error_code failure;
  // rename() replaces the empty file in one step and moves a link as a link.
  std::filesystem::rename(nativePathOf(from), nativePathOf(to), failure);
  if (!failure) {
    return MoveOutcome::moved;
  }
  // Any rename failure arrives here, that of a missing source included, which isFile() turns down.
  // copy_file would follow a link and copy what it points to, so links stop here.
  const QFileInfo source(from);
  if (source.isSymLink() || !source.isFile()) {
    return refuseMove(error, MoveOutcome::failed, QString::fromStdString(failure.message()));
  }
  // Another file system: a copy of the owner's alone takes its place.
  std::error_code copyFailure;
  const auto options = stands ? std::filesystem::copy_options::overwrite_existing
                              : std::filesystem::copy_options::none;
  std::filesystem::copy_file(nativePathOf(from), nativePathOf(to), options, copyFailure);
  if (copyFailure || !QFile::setPermissions(to, kAccountFileMode)) {
    if (!stands) {
      QFile::remove(to);
    }
    return refuseMove(error, MoveOutcome::failed,
                      QString::fromStdString((copyFailure ? copyFailure : failure).message()));
  }
  // The source goes last, so a process ended before this leaves two files rather than none.
  if (!QFile::remove(from)) {
    QFile::remove(to);
    return refuseMove(error, MoveOutcome::failed,
                      QStringLiteral("%1 cannot be removed").arg(QDir::toNativeSeparators(from)));
  }
  return MoveOutcome::moved;
}

bool sameFileBytes(const QString& a, const QString& b) {
  QFile first(a);
  QFile second(b);
  // Two missing files have equal sizes (0) but fail at open(); two empty ones open, skip the loop
  // and count as the same.
  if (QFileInfo(a).isSymLink() || QFileInfo(b).isSymLink() || first.size() != second.size() ||
      !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly)) {
    return false;
  }
  constexpr qint64 kPiece = 1 << 20;
  while (!first.atEnd()) {
    const QByteArray piece = first.read(kPiece);
    // An empty piece before the end means a failed read; without this test two failing reads would
    // compare as equal.
    if (piece.isEmpty() || piece != second.read(kPiece)) {
      return false;
    }
  }
  return second.atEnd();
}
