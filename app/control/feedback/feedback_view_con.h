#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QMap>
#include <QString>

#include "control/decoded_list.h"
#include "control/feedback/feedback_attachments.h"
#include "control/status_request.h"
#include "model/class/feedback_model.h"
#include "state/controller.h"

// All feedback of the company ("/FeedbackView", a tab of "/FeedbackStart"),
// with likes by user name and the attachments. Registered by its screen and
// kept while the feedback screen stays; only the latest load is shown. UI
// thread only.
class FeedbackViewCon : public Controller {
  Q_OBJECT

 public:
  // Lets the rows go off the UI thread: freeing thousands held it as the screen went.
  ~FeedbackViewCon() override;

  // Reads the preferences `id` and `username`, then loads; without them the
  // list ends in `fail`.
  void onInit() override;

  QCoro::Task<> fetchFeedback();
  // Likes the record with this identifier, or takes the user's like back;
  // only the record in memory changes. A refusal says so and leaves it as it
  // was; no answer leaves it too (the client has said why).
  QCoro::Task<> toggleLike(qint64 feedbackId);
  // Opens the record's attachment.
  QCoro::Task<> downloadAndOpenFile(std::optional<qint64> feedbackId, QString fileName);
  // Opens the empty form; loads again when it returns "done".
  QCoro::Task<> addFeedback();

  bool isLiking(std::optional<qint64> feedbackId) const;

  StatusRequest status = StatusRequest::loading;
  QList<FeedbackModel> feedback;
  QString userName;
  QString userId;
  QMap<QString, bool> likeFlags;
  FeedbackAttachments attachments;

 private:
  LatestLoad loads_;
};
