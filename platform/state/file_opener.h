#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// Opens a local file with the application the desktop chooses for it, or a
// web address with the desktop's handler of such addresses.
//
// Tests and the end-to-end driver ask it to record instead: a recorded open
// starts nothing and reports success, and the paths (or addresses) are kept
// in order.
// Process-wide; UI thread only.
class FileOpener {
 public:
  // False when the file is missing or no application took it.
  static bool open(const QString& path);
  // False for an address that is not http or https, or when no handler took it.
  static bool openUrl(const QUrl& url);

  // From now on opens are recorded, not performed (or performed again).
  static void recordInstead(bool record);
  static bool isRecording();
  // The paths recorded so far, oldest first.
  static QStringList recorded();
  static void clearRecorded();
};
