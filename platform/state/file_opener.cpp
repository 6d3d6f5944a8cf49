#include "file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

struct Recording {
  bool on = false;
  QStringList paths;
};

Recording& recording() {
  static Recording state;
  return state;
}

}  // namespace

bool FileOpener::open(const QString& path) {
  const QFileInfo info(path);
  // Only a file of our own making is handed on, never a folder or an address.
  if (!info.isFile()) {
    return false;
  }
  if (recording().on) {
    recording().paths.append(info.absoluteFilePath());
    return true;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool FileOpener::openUrl(const QUrl& url) {
  // Only addresses of the backend's kind are handed on, never a local file or a program.
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return false;
  }
  if (recording().on) {
    recording().paths.append(url.toString(QUrl::FullyEncoded));
    return true;
  }
  return QDesktopServices::openUrl(url);
}

void FileOpener::recordInstead(bool record) {
  recording().on = record;
}

bool FileOpener::isRecording() {
  return recording().on;
}

QStringList FileOpener::recorded() {
  return recording().paths;
}

void FileOpener::clearRecorded() {
  recording().paths.clear();
}
