#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <optional>

#include "picked_file.h"

// What a pick asks for: the dialog's title, whether the file is opened, and
// the dialog's name filter ("Images (*.png *.jpg)"; empty: every file).
struct FilePickOptions {
  QString title{};
  bool withReadStream = true;
  QString nameFilter{};
};

// The file picker: existing files chosen in a file dialog over the
// application's window, one or several. A chosen file is opened for reading
// at once when asked and handed on open, never read whole here, so an upload
// streams it from disk.
//
// Tests and the end-to-end driver answer the next picks in advance, in order
// (paths or a cancel); an answered pick shows no dialog and completes at
// once. Process-wide; UI thread only.
class FilePicker {
 public:
  // The chosen file, or nothing when the user cancels. Throws
  // std::runtime_error when the chosen file cannot be opened.
  static QCoro::Task<std::optional<PickedFile>> pickFile(FilePickOptions options);
  static QCoro::Task<std::optional<PickedFile>> pickFile() { return pickFile(FilePickOptions()); }
  // Several files, in the order the dialog gives them; nothing when the user
  // cancels or chooses none. Throws std::runtime_error when one of them
  // cannot be opened.
  static QCoro::Task<std::optional<QList<PickedFile>>> pickFiles(FilePickOptions options);

  // The next unanswered pick chooses `path`, or is cancelled.
  static void answerNext(const QString& path);
  // The next unanswered pick chooses these files (a pick of one file, the first).
  static void answerNextMany(const QStringList& paths);
  static void cancelNext();
  static void clearAnswers();
  static int pendingAnswers();

  // The description of the file at `path`, opened for reading when asked.
  // Throws std::runtime_error when it is no readable regular file.
  static PickedFile describe(const QString& path, bool withReadStream);
};
