/*
 * Takes picked pictures through to an opened PDF: the picker yields a list or tells why not, each
 * conversion is settled against the ticket it was given, and waiting code is released once none is
 * running. The tickets and the running count belong to the form's PicturesPdfRuns object.
 */
#include "control/pick_pictures.h"

#include <qcoro/qcorosignal.h>

#include <QFileInfo>
#include <exception>

#include "model/function/snack_exception.h"
#include "state/file_opener.h"

QString pictureNameFilter() {
  return QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)");
}

QCoro::Task<std::optional<QList<PickedFile>>> pickPictures(QString title,
                                                           std::shared_ptr<Controller> owner) {
  FilePickOptions options;
  options.title = title;
  options.withReadStream = false;
  options.nameFilter = pictureNameFilter();
  std::optional<QList<PickedFile>> picked;
  QString failure;
  try {
    picked = co_await FilePicker::pickFiles(options);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  // A dismissed dialog and an empty selection are treated alike, but a picker failure already
  // recorded keeps its own message.
  if (failure.isEmpty() && (!picked || picked->isEmpty())) {
    failure = QStringLiteral("Please select an image");
  }
  if (!failure.isEmpty()) {
    if (owner->isLive()) {
      snackException(failure);
    }
    co_return std::nullopt;
  }
  co_return picked;
}

QCoro::Task<PicturesPdfRun> PicturesPdfRuns::finish(int ticket,
                                                    QList<PickedFile> pictures,
                                                    std::unique_ptr<QFile> file,
                                                    bool leaveOutUnreadable) {
  PicturesPdfRun run;
  if (file) {
    run.path = file->fileName();
    run.outcome =
        co_await writePickedPdfApart(std::move(pictures), std::move(file), leaveOutUnreadable);
  }
  // The count drops only after the file is written, so busy() covers the whole conversion. With
  // tickets 1 and 2 handed out, started_ is 2: ticket 1 is not the newest and its finished file is
  // deleted, even if it ends last.
  --running_;
  run.newest = ticket == started_;
  if (!run.newest && run.outcome.ok) {
    QFile::remove(run.path);
  }
  co_return run;
}

QCoro::Task<> untilConverted(std::shared_ptr<Controller> owner, std::function<bool()> converting) {
  // Tested before the first wait, so nothing is awaited when no conversion runs, and again after
  // each update, since an update can have another cause.
  while (converting()) {
    co_await qCoro(owner.get(), &Controller::updated);
  }
}

void openPicturesPdf(const std::optional<QString>& path) {
  if (path && !FileOpener::open(*path)) {
    snackException(QStringLiteral("The file %1 cannot be opened").arg(QFileInfo(*path).fileName()));
  }
}
