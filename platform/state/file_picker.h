#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <optional>

#include "picked_file.h"

// What a pick asks for: the dialog's title, and whether the file is opened.
struct FilePickOptions {
  QString title{};
  bool withReadStream = true;
};

// The file picker: one existing file chosen in a file dialog over the
// application's window. The chosen file is opened for reading at once and
// handed on open, never read whole here, so an upload streams it from disk.
//
// Tests and the end-to-end driver answer the next picks in advance, in order
// (a path or a cancel); an answered pick shows no dialog and completes at
// once. Process-wide; UI thread only.
class FilePicker {
 public:
  // The chosen file, or nothing when the user cancels. Throws
  // std::runtime_error when the chosen file cannot be opened.
  static QCoro::Task<std::optional<PickedFile>> pickFile(FilePickOptions options);
  static QCoro::Task<std::optional<PickedFile>> pickFile() { return pickFile(FilePickOptions()); }

  // The next unanswered pick chooses `path`, or is cancelled.
  static void answerNext(const QString& path);
  static void cancelNext();
  static void clearAnswers();
  static int pendingAnswers();

  // The description of the file at `path`, opened for reading when asked.
  // Throws std::runtime_error when it is no readable regular file.
  static PickedFile describe(const QString& path, bool withReadStream);
};
