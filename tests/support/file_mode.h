#pragma once

#include <sys/stat.h>

#include <QFile>
#include <QString>

// The permission bits of a file or folder (e.g. 0600), -1 when it is missing.
inline int fileMode(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return -1;
  }
  return static_cast<int>(info.st_mode & 07777);
}
