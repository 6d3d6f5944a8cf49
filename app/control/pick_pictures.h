#pragma once

#include <qcoro/qcorotask.h>

#include <QFile>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/function/images_pdf.h"
#include "state/controller.h"
#include "state/file_picker.h"

// The file dialog's filter of every pick of pictures.
QString pictureNameFilter();

// Asks the file picker for pictures to make a PDF of, titled `title`. None
// after the reason has been told (the picker's failure, or "Please select an
// image" when nothing was chosen), as a snackbar only while `owner` is live.
QCoro::Task<std::optional<QList<PickedFile>>> pickPictures(QString title,
                                                           std::shared_ptr<Controller> owner);

// One conversion of picked pictures into a PDF, as it ended.
struct PicturesPdfRun {
  // False when a later pick took its place: its file is gone then.
  bool newest = false;
  // The document, when `outcome.ok`.
  QString path;
  ImagesPdfOutcome outcome;
};

// The conversions of one form's picked pictures into its PDF. The newest pick
// is the one that counts: a conversion overtaken by a later pick keeps
// nothing, whichever ends first. Lives in its form's controller, which the
// awaiting coroutine keeps alive. UI thread only.
class PicturesPdfRuns {
 public:
  // A conversion begins; its ticket.
  int begin() {
    ++running_;
    return ++started_;
  }
  // Makes `pictures` into `file` on a thread of its own (nothing is written
  // without a file), then ends conversion `ticket`. With
  // `leaveOutUnreadable` a picture that cannot be placed is left out and
  // named in the outcome, not the end of the document.
  QCoro::Task<PicturesPdfRun> finish(int ticket,
                                     QList<PickedFile> pictures,
                                     std::unique_ptr<QFile> file,
                                     bool leaveOutUnreadable = false);
  bool busy() const { return running_ > 0; }

 private:
  int started_ = 0;
  int running_ = 0;
};

// Completes once `converting()` is false, looking again at each update of
// `owner` (every conversion ends with one), so that a save asked for
// meanwhile sends the document the conversion leaves, never one half-made.
QCoro::Task<> untilConverted(std::shared_ptr<Controller> owner, std::function<bool()> converting);

// Opens the PDF made of the picked pictures, when there is one, with the
// system's viewer; "The file <name> cannot be opened" when it cannot be.
void openPicturesPdf(const std::optional<QString>& path);
