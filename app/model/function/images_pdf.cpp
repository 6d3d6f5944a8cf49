#include "model/function/images_pdf.h"

#include <qcoro/qcorothread.h>

#include <QImage>
#include <QThread>

#include "model/function/picture_pdf_writer.h"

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
    const QByteArray bytes = file.readAll();
    file.close();
    // Decoded before its page is added, so a picture that cannot be read
    // leaves no page behind; only one decoded picture is held at a time.
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
      outcome.unreadable = name;
      return outcome;
    }
    const PicturePdfWriter::JpegFrame frame = PicturePdfWriter::jpegFrame(bytes);
    bool added = false;
    if (frame.components > 0 && frame.size == image.size()) {
      image = QImage();
      added = writer.addJpegPage(bytes, frame.size, frame.components);
    } else {
      added = writer.addImagePage(image);
    }
    if (!added) {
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
