#include "model/function/images_pdf.h"

#include <qcoro/qcorothread.h>

#include <QImage>
#include <QImageReader>
#include <QThread>

#include "model/function/picture_pdf_writer.h"

namespace {

// The bytes a decoded picture of `size` takes (4 a pixel, as most formats decode).
qint64 decodedBytes(QSize size) {
  return qint64(size.width()) * size.height() * 4;
}

}  // namespace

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

ImagesPdfOutcome writeImagesPdf(const QStringList& paths,
                                const QStringList& names,
                                QIODevice* device) {
  ImagesPdfOutcome outcome;
  if (paths.isEmpty()) {
    outcome.error = QStringLiteral("No picture was given");
    return outcome;
  }
  PicturePdfWriter writer(device);
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString name = names.value(i, paths[i]);
    QFile file(paths[i]);
    if (!file.open(QIODevice::ReadOnly)) {
      outcome.unreadable = name;
      return outcome;
    }
    // Checked before its page is added, so a picture that cannot be read
    // leaves no page behind.
    const PicturePdfWriter::JpegFrame frame = PicturePdfWriter::jpegFrame(&file);
    if (!file.seek(0)) {
      outcome.unreadable = name;
      return outcome;
    }
    if (frame.components > 0) {
      if (!writer.addJpegPage(&file, file.size(), frame.size, frame.components)) {
        outcome.error = writer.error();
        return outcome;
      }
      continue;
    }
    QImageReader reader(&file);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) {
      outcome.unreadable = name;
      return outcome;
    }
    const QSize shown = full.boundedTo(PicturePdfWriter::pageRaster());
    // A JPEG decodes smaller itself. PNG and the others are read whole and
    // scaled down as they are written: their readers take a scaled size too,
    // but decode whole and scale through a second whole copy.
    const bool decodesSmaller = shown != full && reader.format() == "jpeg";
    if (decodesSmaller) {
      reader.setScaledSize(shown);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
      // Qt's readers refuse a picture beyond their limit before decoding it
      // (one that decodes smaller may still need its whole size on the way).
      const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
      if (limit > 0 && decodedBytes(full) > limit) {
        outcome.tooLarge = name;
        outcome.tooLargeSize = full;
      } else {
        outcome.unreadable = name;
      }
      return outcome;
    }
    if (!writer.addImagePage(image, shown)) {
      outcome.error = writer.error();
      return outcome;
    }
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
                                                  std::unique_ptr<QFile> file) {
  auto outcome = std::make_shared<ImagesPdfOutcome>();
  std::shared_ptr<QFile> target(std::move(file));
  std::unique_ptr<QThread> worker(QThread::create([outcome, target, paths, names] {
    *outcome = writeImagesPdf(paths, names, target.get());
    target->close();
    // A full disk shows only in the file's state.
    if (outcome->ok && target->error() != QFileDevice::NoError) {
      outcome->ok = false;
      outcome->error = target->errorString();
    }
  }));
  worker->start();
  co_await qCoro(worker.get()).waitForFinished();
  co_return *outcome;
}

QCoro::Task<ImagesPdfOutcome> writePickedPdfApart(QList<PickedFile> pictures,
                                                  std::unique_ptr<QFile> file) {
  const QString path = file->fileName();
  QStringList paths;
  QStringList names;
  for (const PickedFile& each : pictures) {
    paths << each.path;
    names << each.name;
  }
  const ImagesPdfOutcome outcome =
      co_await writeImagesPdfApart(std::move(paths), std::move(names), std::move(file));
  if (!outcome.ok) {
    QFile::remove(path);
  }
  co_return outcome;
}
