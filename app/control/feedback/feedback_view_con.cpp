/*
 * Keeps the list of all feedback and the likes on it. Init reads the user's name and id and starts
 * the load; a like is posted first and written into the row in memory only once the backend has
 * accepted it, without a reload. likeFlags marks the records whose like is under way, which
 * isLiking reports and toggleLike uses to ignore a second tap. Rows can be replaced during any
 * wait, so toggleLike finds its row by id each time.
 */
#include "control/feedback/feedback_view_con.h"

#include <utility>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/feedback/feedback_list_loads.h"
#include "control/my_service.h"
#include "model/function/snack_exception.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"

namespace {

QString likeKey(qint64 feedbackId) {
  return QString::number(feedbackId);
}

}  // namespace

FeedbackViewCon::~FeedbackViewCon() {
  releaseOffUiThread(std::move(feedback));
}

void FeedbackViewCon::onInit() {
  const Preferences& prefs = Services::instance().get<MyService>()->prefs();
  const std::optional<QString> name = prefs.getString(QStringLiteral("username"));
  const std::optional<QString> id = prefs.getString(QStringLiteral("id"));
  userName = name.value_or(QString());
  // Likes are sent and matched by user name, so a missing name also blanks the id, and the load
  // then ends without a request.
  userId = name ? id.value_or(QString()) : QString();
  detach(fetchFeedback());
}

QCoro::Task<> FeedbackViewCon::fetchFeedback() {
  auto self = this->self<FeedbackViewCon>();
  co_await loadFeedbackList(*this, loads_, status, feedback,
                            QStringLiteral("/API/feedback/feedback_view.php"), userId);
}

bool FeedbackViewCon::isLiking(std::optional<qint64> feedbackId) const {
  return feedbackId && likeFlags.value(likeKey(*feedbackId));
}

QCoro::Task<> FeedbackViewCon::toggleLike(qint64 feedbackId) {
  auto self = this->self<FeedbackViewCon>();
  // Returns a pointer into `feedback`, good only until the list changes; call it again after a
  // co_await instead of keeping the result.
  const auto record = [this, feedbackId]() -> FeedbackModel* {
    for (FeedbackModel& each : feedback) {
      if (each.feedbackId == feedbackId) {
        return &each;
      }
    }
    return nullptr;
  };
  const QString key = likeKey(feedbackId);
  // Also guards the dereference below: nothing is awaited between this check and that use.
  if (likeFlags.value(key) || !record()) {
    co_return;
  }
  likeFlags[key] = true;
  update();
  const bool liked = record()->isLikedByUser(userName);
  // With 4 likes including the user's own, delta is -1 and the count becomes 3; with no count
  // stored and no like yet, delta is 1 and the count becomes 1.
  const int delta = liked ? -1 : 1;
  const QString endpoint = QStringLiteral("/API/feedback/toggle_like.php");
  const FormFields fields{{QStringLiteral("like"), QString::number(delta)},
                          {QStringLiteral("feedbackID"), key},
                          {QStringLiteral("feedbackLikeBy"), userName}};
  std::optional<QJsonValue> answer;
  // An exception leaving here would skip the removal of the mark below, and this record could not
  // be liked again.
  try {
    answer = co_await CrudUpdate().postData(endpoint, fields);
  } catch (const std::exception&) {
    // Whatever broke, the mark goes and the record stays as it was.
    printUncaught(std::current_exception());
  }
  // The list may have been loaded again meanwhile: the record is looked up anew.
  if (answer && isSuccess(*answer)) {
    if (FeedbackModel* changed = record()) {
      changed->feedbackLike = changed->feedbackLike.value_or(0) + delta;
      changed->feedbackLikeBy =
          toggledLikeBy(changed->feedbackLikeBy.value_or(QString()), userName, liked);
    }
  } else if (answer && isLive()) {
    snackException(QStringLiteral("Failed to like feedback, Please try again later"));
  }
  // Reached on success, refusal and no answer alike. Removing the key equals false, as value()
  // gives false for a missing one.
  likeFlags.remove(key);
  update();
}

QCoro::Task<> FeedbackViewCon::downloadAndOpenFile(std::optional<qint64> feedbackId,
                                                   QString fileName) {
  auto self = this->self<FeedbackViewCon>();
  co_await attachments.downloadAndOpenFile(*this, feedbackId, std::move(fileName));
}

QCoro::Task<> FeedbackViewCon::addFeedback() {
  auto self = this->self<FeedbackViewCon>();
  if (co_await openFeedbackForm(*this, QVariant()) && isLive()) {
    co_await fetchFeedback();
  }
}
