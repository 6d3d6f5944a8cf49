#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "control/decoded_list.h"
#include "control/feedback/feedback_attachments.h"
#include "control/status_request.h"
#include "model/class/feedback_model.h"
#include "state/controller.h"

// The user's own feedback ("/FeedbackUserView", a tab of "/FeedbackStart"),
// with edit and delete and the attachments. Registered by its screen and
// kept while the feedback screen stays; only the latest load is shown. UI
// thread only.
class FeedbackUserViewCon : public Controller {
  Q_OBJECT

 public:
  // Lets the rows go off the UI thread: freeing thousands held it as the screen went.
  ~FeedbackUserViewCon() override;

  // Reads the preference `id`, then loads; without it the list ends in `fail`.
  void onInit() override;

  QCoro::Task<> fetchFeedback();
  // Asks whether to delete the record; "Yes" deletes it.
  void confirmDelete(const FeedbackModel& record);
  // Deletes the feedback and its attachment; the list then loads again. A
  // refusal says so and ends in `fail`; no answer shows the list as it was
  // (the client has said why).
  QCoro::Task<> deleteFeedback(QString feedbackId, QString attachment);
  // Opens the form over the record; loads again when it returns "done".
  QCoro::Task<> editFeedback(FeedbackModel record);
  // Opens the empty form; loads again when it returns "done".
  QCoro::Task<> addFeedback();
  QCoro::Task<> downloadAndOpenFile(std::optional<qint64> feedbackId, QString fileName);

  StatusRequest status = StatusRequest::loading;
  QList<FeedbackModel> feedback;
  QString userId;
  FeedbackAttachments attachments;

 private:
  LatestLoad loads_;
};
