#pragma once

// The time of writing the pictures' PDF as the invoice and feedback forms do (their own
// thread, one picture decoded at a time) into a new owner-only outgoing file; -1 after an
// error, told on standard error after `tag`.
#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "model/function/images_pdf.h"
#include "services/outgoing_files.h"

namespace bench {

inline double imagesPdfMs(const QStringList& paths, const QString& fileName, const char* tag) {
  QElapsedTimer clock;
  clock.start();
  QString error;
  std::unique_ptr<QFile> file = createOutgoingFile(fileName, &error);
  if (!file) {
    std::fprintf(stderr, "%s: %s\n", tag, qPrintable(error));
    return -1;
  }
  const ImagesPdfOutcome outcome =
      QCoro::waitFor(writeImagesPdfApart(paths, paths, std::move(file)));
  if (!outcome.ok) {
    std::fprintf(stderr, "%s: %s%s\n", tag, qPrintable(outcome.error),
                 qPrintable(outcome.unreadable));
    return -1;
  }
  return clock.nsecsElapsed() / 1e6;
}

}  // namespace bench
