#pragma once

#include <qcoro/qcorotask.h>

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

#include "state/file_picker.h"

// Pictures as one PDF document (an invoice's, a feedback's attachment): one
// page per picture, in the order given, each page A4 with the default margins
// of QPdfWriter and the picture stretched over the area inside them. Each
// picture is read whole and decoded, one at a time, so that a file that is no
// picture makes no document; it is placed as it is, without scaling it down
// (a JPEG keeps its own bytes). See PicturePdfWriter.

struct ImagesPdfOutcome {
  bool ok = false;
  // The name of the first picture that is no readable image, when that stopped it.
  QString unreadable;
  // Why it failed otherwise.
  QString error;
};

// Writes the document of the pictures at `paths` (shown to the user by
// `names`, same order) into `device`, which is open for writing. Reentrant:
// any thread may run it for its own device.
ImagesPdfOutcome writeImagesPdf(const QStringList& paths,
                                const QStringList& names,
                                QIODevice* device);

// The same on a thread of its own, so that the window keeps drawing while
// large pictures are read and placed; `file` is closed when it ends (kept on
// disk whatever the outcome). Completes on the calling thread.
QCoro::Task<ImagesPdfOutcome> writeImagesPdfApart(QStringList paths,
                                                  QStringList names,
                                                  std::unique_ptr<QFile> file);

// writeImagesPdfApart of picked pictures into `file`, which is removed again
// when no whole document came of them (a partial one is of no use).
QCoro::Task<ImagesPdfOutcome> writePickedPdfApart(QList<PickedFile> pictures,
                                                  std::unique_ptr<QFile> file);
