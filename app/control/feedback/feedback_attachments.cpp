#include "control/feedback/feedback_attachments.h"

#include <cmath>

#include "model/function/download_and_open.h"
#include "model/function/snack_exception.h"
#include "state/async.h"

namespace {

const QString kFeedbackFolder = QStringLiteral("/API/upload/feedback/");

}  // namespace

QString FeedbackAttachments::folderOf(std::optional<qint64> feedbackId) {
  return feedbackId ? QString::number(*feedbackId) : QStringLiteral("none");
}

QString FeedbackAttachments::keyOf(std::optional<qint64> feedbackId, const QString& fileName) {
  return folderOf(feedbackId) + QLatin1Char('/') + fileName;
}

bool FeedbackAttachments::isBusy(std::optional<qint64> feedbackId, const QString& fileName) const {
  return downloadFlags.value(keyOf(feedbackId, fileName));
}

QString FeedbackAttachments::progressText() const {
  return QString::number(std::lround(downloadProgress() * 100)) + QLatin1Char('%');
}

QCoro::Task<> FeedbackAttachments::downloadAndOpenFile(Controller& owner,
                                                       std::optional<qint64> feedbackId,
                                                       QString fileName) {
  const QString key = keyOf(feedbackId, fileName);
  if (downloadFlags.value(key)) {
    co_return;
  }
  downloadFlags[key] = true;
  owner.update();
  const DownloadProgress onProgress = [this, &owner](qint64 received, qint64 total) {
    if (total > 0) {
      downloadProgress.set(double(received) / double(total));
      owner.update();
    }
  };
  // Built before the await: g++ 12 mishandles a lambda temporary inside a co_await expression.
  const std::function<bool()> stillWanted = [&owner] { return owner.isLive(); };
  bool opened = true;
  try {
    co_await ::downloadAndOpenFile(kFeedbackFolder, fileName, onProgress, stillWanted,
                                   folderOf(feedbackId));
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened && owner.isLive()) {
    snackException(QStringLiteral("Failed to open file, Please try again later"));
  }
  downloadFlags.remove(key);
  downloadProgress.set(0.0);
  owner.update();
}
