#pragma once

#include <qcoro/qcorotask.h>

#include <QFile>
#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "state/file_picker.h"

// Pictures as one PDF document (an invoice's, a feedback's attachment): one
// page per picture, in the order given, each page A4 with the default margins
// of QPdfWriter and the picture stretched over the area inside them. A JPEG
// that a PDF reader takes as it is goes in as its own bytes, checked from its
// header and never decoded, so a camera's photo of any size costs no more
// than its file; any other picture is decoded, one at a time, at no more than
// the page shows (PicturePdfWriter::pageRaster; a PNG a row at a time, so
// that its size costs no memory). A file that is no picture (or, in a format
// decoded whole, passes Qt's limit for one picture) makes no document, or,
// when asked, is left out and named. See PicturePdfWriter.

struct ImagesPdfOutcome {
  bool ok = false;
  // The name of the first picture that is no readable image, when that stopped it.
  QString unreadable;
  // The name and size of the first picture refused for its size, when that stopped it.
  QString tooLarge;
  QSize tooLargeSize;
  // Why it failed otherwise.
  QString error;
  // The pictures left out of a whole document, when asked to leave them out.
  struct LeftOut {
    QString name;
    bool tooLarge = false;  // else not a readable image
    QSize size;             // when too large
  };
  QList<LeftOut> leftOut;
};

// What a form tells its user of a document that failed.
QString imagesPdfFailure(const ImagesPdfOutcome& outcome);
// What a form tells its user of the pictures left out of a whole document;
// empty when none was.
QString imagesPdfLeftOut(const ImagesPdfOutcome& outcome);

// Writes the document of the pictures at `paths` (shown to the user by
// `names`, same order) into `device`, which is open for writing. A picture
// that cannot be placed stops it, or with `leaveOutUnreadable` is left out
// (the document fails only when none is left). Reentrant: any thread may run
// it for its own device.
ImagesPdfOutcome writeImagesPdf(const QStringList& paths,
                                const QStringList& names,
                                QIODevice* device,
                                bool leaveOutUnreadable = false);

// The same on a thread of its own, so that the window keeps drawing while
// large pictures are read and placed; `file` is closed when it ends (kept on
// disk whatever the outcome). Completes on the calling thread.
QCoro::Task<ImagesPdfOutcome> writeImagesPdfApart(QStringList paths,
                                                  QStringList names,
                                                  std::unique_ptr<QFile> file,
                                                  bool leaveOutUnreadable = false);

// writeImagesPdfApart of picked pictures into `file`, which is removed again
// when no whole document came of them (a partial one is of no use).
QCoro::Task<ImagesPdfOutcome> writePickedPdfApart(QList<PickedFile> pictures,
                                                  std::unique_ptr<QFile> file,
                                                  bool leaveOutUnreadable = false);
