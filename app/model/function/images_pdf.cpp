#include "model/function/images_pdf.h"

#include <qcoro/qcorothread.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

ImagesPdfOutcome writeImagesPdf(const QStringList& paths,
                                const QStringList& names,
                                QIODevice* device) {
  ImagesPdfOutcome outcome;
  QPdfWriter writer(device);
  QPainter painter;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QString name = names.value(i, paths[i]);
    QFile file(paths[i]);
    if (!file.open(QIODevice::ReadOnly)) {
      outcome.unreadable = name;
      return outcome;
    }
    // Decoded before its page is added, so a picture that cannot be read
    // leaves no empty page behind.
    const QImage image = QImage::fromData(file.readAll());
    if (image.isNull()) {
      outcome.unreadable = name;
      return outcome;
    }
    if (i == 0) {
      if (!painter.begin(&writer)) {
        outcome.error = QStringLiteral("The PDF document cannot be started");
        return outcome;
      }
    } else if (!writer.newPage()) {
      outcome.error = QStringLiteral("A page cannot be added to the PDF document");
      return outcome;
    }
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), image);
  }
  if (paths.isEmpty()) {
    outcome.error = QStringLiteral("No picture was given");
    return outcome;
  }
  if (!painter.end()) {
    outcome.error = QStringLiteral("The PDF document cannot be written");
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
