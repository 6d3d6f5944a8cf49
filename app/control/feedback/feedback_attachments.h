#pragma once

#include <qcoro/qcorotask.h>

#include <QMap>
#include <QString>
#include <optional>

#include "state/controller.h"

// The attachments of one feedback list: a busy mark for each file while it
// is fetched or opened, and one progress figure that the running downloads
// share. Each feedback's files are kept in a folder of their own, named by
// its identifier ("none" without one), so two feedbacks whose files share a
// name each open their own. A plain member of its list's controller; UI
// thread only.
class FeedbackAttachments {
 public:
  // The key of a feedback's file: its identifier ("none" without one) and
  // the file name.
  static QString keyOf(std::optional<qint64> feedbackId, const QString& fileName);
  // The folder of a feedback's files under the Documents folder.
  static QString folderOf(std::optional<qint64> feedbackId);

  bool isBusy(std::optional<qint64> feedbackId, const QString& fileName) const;
  // The progress as a whole percentage ("42%").
  QString progressText() const;

  // Opens the feedback's file `fileName`, fetched from the feedback uploads
  // first unless it is there already; marks it busy meanwhile and redraws
  // `owner`. Every failure shows "Failed to open file, Please try again later"
  // while `owner` is live. `owner` is kept alive by its caller.
  QCoro::Task<> downloadAndOpenFile(Controller& owner,
                                    std::optional<qint64> feedbackId,
                                    QString fileName);

  QMap<QString, bool> downloadFlags;
  Rx<double> downloadProgress{0.0};
};
