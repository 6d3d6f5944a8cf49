/*
 * Runs one stored-file download as a coroutine and brackets it with the caller's busy mark and
 * progress value. Both are set up before the await and put back on each way out of it, so a screen
 * bound to them does not stay busy.
 */
#include "control/open_stored_file.h"

#include "model/function/download_and_open.h"
#include "model/function/snack_exception.h"
#include "state/session.h"

QCoro::Task<> openStoredFile(std::shared_ptr<Controller> owner,
                             QMap<QString, bool>* marks,
                             Rx<double>* progress,
                             QString folder,
                             QString fileName,
                             QString subfolder) {
  Controller* con = owner.get();
  const QString mark = subfolder.isEmpty() ? fileName : subfolder + QLatin1Char('/') + fileName;
  (*marks)[mark] = true;
  con->update();
  bool failed = false;
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const DownloadProgress onProgress = [progress](qint64 received, qint64 total) {
    // A total of zero or less gives no usable fraction, so such a report leaves the progress as it
    // was; 50 of 200 bytes sets 0.25.
    if (total > 0) {
      progress->set(static_cast<double>(received) / static_cast<double>(total));
    }
  };
  const std::function<bool()> stillWanted = [con] { return con->isLive(); };
  try {
    co_await downloadAndOpenFile(folder, fileName, onProgress, stillWanted, subfolder);
  } catch (...) {
    // An ended session is passed on to the caller after the clean-up, with neither a refresh nor a
    // snackbar. Other failures are only noted here and told once the mark is gone.
    if (isSessionEnded(std::current_exception())) {
      marks->remove(mark);
      progress->set(0.0);
      throw;
    }
    failed = true;
  }
  marks->remove(mark);
  progress->set(0.0);
  con->update();
  if (failed && con->isLive()) {
    snackException(kStoredFileFailed);
  }
}
