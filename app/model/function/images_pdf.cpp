/*
 * Turns a list of picture files into one PDF, page by page, and reports the result in an
 * ImagesPdfOutcome, from which two functions make the user's messages. writeImagesPdf does the
 * work: each file's header decides whether its JPEG bytes are copied or the picture is decoded
 * first. writeImagesPdfApart runs that on a worker thread and closes the target, and
 * writePickedPdfApart adds the removal of a failed document. An outcome with ok false can follow
 * bytes already written to the device, so ok must be checked before the document is used.
 */
#include "model/function/images_pdf.h"

#include <qcoro/qcorothread.h>

#include <QImage>
#include <QThread>

#include "model/function/picture_pdf_writer.h"
#include "widgets/picture_decoder.h"

// A failed outcome names one cause, looked for in the order unreadable, too large, other error; a
// whole document gives an empty text.
QString imagesPdfFailure(const ImagesPdfOutcome& outcome) {
  if (!outcome.unreadable.isEmpty()) {
    return QStringLiteral("The file %1 is not a readable image").arg(outcome.unreadable);
  }
  if (!outcome.tooLarge.isEmpty()) {
    return QStringLiteral("The picture %1 is too large (%2 × %3 pixels)")
        .arg(outcome.tooLarge)
        .arg(outcome.tooLargeSize.width())
        .arg(outcome.tooLargeSize.height());
  }
  return outcome.error;
}

QString imagesPdfLeftOut(const ImagesPdfOutcome& outcome) {
  QStringList told;
  for (const ImagesPdfOutcome::LeftOut& left : outcome.leftOut) {
    told << (left.tooLarge ? QStringLiteral("%1 is too large (%2 × %3 pixels)")
                                 .arg(left.name)
                                 .arg(left.size.width())
                                 .arg(left.size.height())
                           : QStringLiteral("%1 is not a readable image").arg(left.name));
  }
  if (told.isEmpty()) {
    return {};
  }
  return QStringLiteral("Left out of the attachment: %1").arg(told.join(QStringLiteral("; ")));
}

ImagesPdfOutcome writeImagesPdf(const QStringList& paths,
                                const QStringList& names,
                                QIODevice* device,
                                bool leaveOutUnreadable) {
  ImagesPdfOutcome outcome;
  if (paths.isEmpty()) {
    outcome.error = QStringLiteral("No picture was given");
    return outcome;
  }
  PicturePdfWriter writer(device);
  int pages = 0;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    // Falls back to the path when names is shorter than paths.
    const QString name = names.value(i, paths[i]);
    QFile file(paths[i]);
    if (!file.open(QIODevice::ReadOnly)) {
      if (!leaveOutUnreadable) {
        outcome.unreadable = name;
        return outcome;
      }
      outcome.leftOut << ImagesPdfOutcome::LeftOut{name, false, {}};
      continue;
    }
    // Checked before its page is added, so a picture that cannot be read
    // leaves no page behind.
    const PicturePdfWriter::JpegFrame frame = PicturePdfWriter::jpegFrame(&file);
    // The header check has moved the read position; both ways of placing the picture need it back
    // at the first byte.
    if (!file.seek(0)) {
      outcome.unreadable = name;
      return outcome;
    }
    if (frame.components > 0) {
      if (!writer.addJpegPage(&file, file.size(), frame.size, frame.components)) {
        outcome.error = writer.error();
        return outcome;
      }
      ++pages;
      continue;
    }
    // At no more than the page shows, whatever the size its file holds.
    const PictureDecoder::Result decoded =
        PictureDecoder::decodeNow(&file, {PicturePdfWriter::pageRaster(), Qt::IgnoreAspectRatio});
    if (decoded.image.isNull()) {
      const ImagesPdfOutcome::LeftOut left{name, decoded.tooLarge, decoded.natural};
      if (!leaveOutUnreadable) {
        if (left.tooLarge) {
          outcome.tooLarge = name;
          outcome.tooLargeSize = decoded.natural;
        } else {
          outcome.unreadable = name;
        }
        return outcome;
      }
      outcome.leftOut << left;
      continue;
    }
    if (!writer.addImagePage(decoded.image)) {
      outcome.error = writer.error();
      return outcome;
    }
    ++pages;
  }
  // With at least one path and no return so far, zero pages means that leftOut has an entry, so
  // first() below is valid.
  if (pages == 0) {
    // Every picture left out: no document, the first one's reason told.
    const ImagesPdfOutcome::LeftOut& first = outcome.leftOut.first();
    (first.tooLarge ? outcome.tooLarge : outcome.unreadable) = first.name;
    outcome.tooLargeSize = first.tooLarge ? first.size : QSize();
    // first refers into this list, so its name and size are copied out before the clearing; with
    // the list empty, imagesPdfLeftOut has nothing to tell of a failed document.
    outcome.leftOut.clear();
    return outcome;
  }
  if (!writer.finish()) {
    outcome.error = writer.error();
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

QCoro::Task<ImagesPdfOutcome> writeImagesPdfApart(QStringList paths,
                                                  QStringList names,
                                                  std::unique_ptr<QFile> file,
                                                  bool leaveOutUnreadable) {
  auto outcome = std::make_shared<ImagesPdfOutcome>();
  std::shared_ptr<QFile> target(std::move(file));
  std::unique_ptr<QThread> worker(
      QThread::create([outcome, target, paths, names, leaveOutUnreadable] {
        *outcome = writeImagesPdf(paths, names, target.get(), leaveOutUnreadable);
        // Closing flushes what QFile still buffers, so the error state is read only after it.
        target->close();
        // A full disk shows only in the file's state.
        if (outcome->ok && target->error() != QFileDevice::NoError) {
          outcome->ok = false;
          outcome->error = target->errorString();
        }
      }));
  worker->start();
  // Suspends the coroutine without blocking the caller's event loop; the outcome is read only once
  // the worker has ended, so it needs no lock.
  co_await qCoro(worker.get()).waitForFinished();
  co_return *outcome;
}

QCoro::Task<ImagesPdfOutcome> writePickedPdfApart(QList<PickedFile> pictures,
                                                  std::unique_ptr<QFile> file,
                                                  bool leaveOutUnreadable) {
  // Taken now because file is moved away before the outcome is known.
  const QString path = file->fileName();
  QStringList paths;
  QStringList names;
  for (const PickedFile& each : pictures) {
    paths << each.path;
    names << each.name;
  }
  const ImagesPdfOutcome outcome = co_await writeImagesPdfApart(
      std::move(paths), std::move(names), std::move(file), leaveOutUnreadable);
  if (!outcome.ok) {
    QFile::remove(path);
  }
  co_return outcome;
}
