#pragma once

#include <QString>
#include <QStringList>

// Opens a local file with the application the desktop chooses for it.
//
// Tests and the end-to-end driver ask it to record instead: a recorded open
// starts nothing and reports success, and the paths are kept in order.
// Process-wide; UI thread only.
class FileOpener {
 public:
  // False when the file is missing or no application took it.
  static bool open(const QString& path);

  // From now on opens are recorded, not performed (or performed again).
  static void recordInstead(bool record);
  static bool isRecording();
  // The paths recorded so far, oldest first.
  static QStringList recorded();
  static void clearRecorded();
};
