/*
 * Names, tracks and opens the files attached to feedback. isBusy and the guard in
 * downloadAndOpenFile look a file up under the same keyOf text, such as "12/a.pdf", so that format
 * must stay shared.
 */
#include "control/feedback/feedback_attachments.h"

#include <cmath>

#include "control/open_stored_file.h"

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
  // value() gives false for an unknown key and adds no entry.
  return downloadFlags.value(keyOf(feedbackId, fileName));
}

QString FeedbackAttachments::progressText() const {
  // Rounded to the nearest whole: 0.426 shows "43%".
  return QString::number(std::lround(downloadProgress() * 100)) + QLatin1Char('%');
}

QCoro::Task<> FeedbackAttachments::downloadAndOpenFile(Controller& owner,
                                                       std::optional<qint64> feedbackId,
                                                       QString fileName) {
  // A second tap on a busy file ends here, without another download.
  if (downloadFlags.value(keyOf(feedbackId, fileName))) {
    co_return;
  }
  co_await openStoredFile(owner.shared_from_this(), &downloadFlags, &downloadProgress,
                          kFeedbackFolder, std::move(fileName), folderOf(feedbackId));
}
