#pragma once

#include <qcoro/qcorotask.h>

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

// The pictures of an invoice as one PDF document: one page per picture, in
// the order given, each page of the PDF writer's default size and margins
// with the picture stretched over its whole drawable area. Each picture is
// read whole and placed as it is, without scaling it down first.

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
