/*
 * Downloads and opens one stored invoice PDF for a controller, marking the file name while it runs
 * and clearing mark and progress whether it succeeds or fails.
 */
#include "control/drug_store/invoice_pdf.h"

#include "model/function/download_and_open.h"
#include "model/function/snack_exception.h"
#include "state/session.h"

QCoro::Task<> openInvoicePdf(std::shared_ptr<Controller> owner,
                             QMap<QString, bool>* marks,
                             Rx<double>* progress,
                             QString folder,
                             QString fileName) {
  // The coroutine's own copy of owner keeps this raw pointer valid across the await.
  Controller* con = owner.get();
  (*marks)[fileName] = true;
  con->update();
  bool failed = false;
  // Named before the await (g++ 12 and the temporaries of an awaited call).
  const DownloadProgress onProgress = [progress](qint64 received, qint64 total) {
    // Several downloads share the figure: the last report wins.
    if (total > 0) {
      // 50 of 200 bytes gives 0.25; an unknown total leaves the figure unchanged.
      progress->set(static_cast<double>(received) / static_cast<double>(total));
    }
  };
  const std::function<bool()> stillWanted = [con] { return con->isLive(); };
  try {
    co_await downloadAndOpenFile(folder, fileName, onProgress, stillWanted);
  } catch (...) {
    // An ended session goes on to the caller, without the snackbar below.
    if (isSessionEnded(std::current_exception())) {
      marks->remove(fileName);
      progress->set(0.0);
      throw;
    }
    failed = true;
  }
  marks->remove(fileName);
  progress->set(0.0);
  con->update();
  if (failed && con->isLive()) {
    snackException(kInvoicePdfFailed);
  }
}
