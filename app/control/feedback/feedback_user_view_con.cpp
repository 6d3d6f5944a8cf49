/*
 * Keeps one user's feedback rows and reloads them from the backend after each change, rather than
 * patching single rows. Init reads the user id and starts the first load; delete, edit and add end
 * in fetchFeedback when they succeed and the controller is still live. Coroutines hold a shared
 * pointer to the controller across their waits, while the confirmation dialog holds a weak one.
 */
#include "control/feedback/feedback_user_view_con.h"

#include <QVariantMap>
#include <utility>

#include "control/crud_rows.h"
#include "control/crud_update.h"
#include "control/feedback/feedback_list_loads.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/snack_exception.h"
#include "services/preferences.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"

FeedbackUserViewCon::~FeedbackUserViewCon() {
  releaseOffUiThread(std::move(feedback));
}

void FeedbackUserViewCon::onInit() {
  const Preferences& prefs = Services::instance().get<MyService>()->prefs();
  userId = prefs.getString(QStringLiteral("id")).value_or(QString());
  detach(fetchFeedback());
}

QCoro::Task<> FeedbackUserViewCon::fetchFeedback() {
  // Keeps the controller, and with it the members passed by reference, alive until the load has
  // finished.
  auto self = this->self<FeedbackUserViewCon>();
  co_await loadFeedbackList(*this, loads_, status, feedback,
                            QStringLiteral("/API/feedback/feedback_view_user.php"), userId);
}

void FeedbackUserViewCon::confirmDelete(const FeedbackModel& record) {
  if (!isLive()) {
    return;
  }
  // Copied out before the dialog opens: `record` is a reference, and the row behind it may have
  // been replaced by a new load when "Yes" is pressed. A record without an id gives an empty text.
  const QString id = record.feedbackId ? QString::number(*record.feedbackId) : QString();
  const QString attachment = record.feedbackAttachment.value_or(QString());
  // Weak, so an open dialog does not keep the controller alive; "Yes" after it has gone does
  // nothing.
  const std::weak_ptr<FeedbackUserViewCon> weak = self<FeedbackUserViewCon>();
  dialogWithBtn(
      DialogType::info, QStringLiteral("Attention !!"), QStringLiteral("Yes"),
      [weak, id, attachment] {
        if (const auto controller = weak.lock()) {
          detach(controller->deleteFeedback(id, attachment));
        }
      },
      QStringLiteral("Cancel"), [] {},
      {.desc = QStringLiteral("Are you sure to delete this feedback?")});
}

QCoro::Task<> FeedbackUserViewCon::deleteFeedback(QString feedbackId, QString attachment) {
  auto self = this->self<FeedbackUserViewCon>();
  // Remembered because `loading` overwrites it next, and a request without an answer has to put
  // back what was shown, be it a list or a failure.
  const StatusRequest before = status;
  status = StatusRequest::loading;
  update();
  const QString endpoint = QStringLiteral("/API/feedback/delete_feedback.php");
  const FormFields fields{{QStringLiteral("feedbackID"), feedbackId},
                          {QStringLiteral("attachment"), attachment}};
  const std::optional<QJsonValue> answer = co_await CrudUpdate().postData(endpoint, fields);
  if (!answer) {
    // The client has told why; the list shows as it was.
    status = before;
  } else if (isSuccess(*answer)) {
    // The rows on hand still include the deleted one, so they go at once instead of staying
    // visible until the new load arrives.
    feedback.clear();
    // A list that has gone is not loaded again.
    if (isLive()) {
      detach(fetchFeedback());
      dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("The selection has been deleted"),
                       DialogType::success);
    }
    status = StatusRequest::success;
  } else {
    if (isLive()) {
      snackException(QStringLiteral("Error, Please try again later"));
    }
    status = StatusRequest::fail;
  }
  update();
}

QCoro::Task<> FeedbackUserViewCon::editFeedback(FeedbackModel record) {
  auto self = this->self<FeedbackUserViewCon>();
  // The form reads these keys by name. Missing values travel as empty texts, so the form gets
  // every key.
  const QVariantMap arguments{
      {QStringLiteral("isEdit"), true},
      {QStringLiteral("feedbackID"),
       record.feedbackId ? QString::number(*record.feedbackId) : QString()},
      {QStringLiteral("categories"), record.feedbackCategories.value_or(QString())},
      {QStringLiteral("message"), record.feedbackMessage.value_or(QString())},
      {QStringLiteral("attachment"), record.feedbackAttachment.value_or(QString())}};
  // isLive is asked after the wait, since the screen can go while the form is open; a reload is
  // then pointless.
  if (co_await openFeedbackForm(*this, arguments) && isLive()) {
    co_await fetchFeedback();
  }
}

QCoro::Task<> FeedbackUserViewCon::addFeedback() {
  auto self = this->self<FeedbackUserViewCon>();
  if (co_await openFeedbackForm(*this, QVariant()) && isLive()) {
    co_await fetchFeedback();
  }
}

QCoro::Task<> FeedbackUserViewCon::downloadAndOpenFile(std::optional<qint64> feedbackId,
                                                       QString fileName) {
  auto self = this->self<FeedbackUserViewCon>();
  co_await attachments.downloadAndOpenFile(*this, feedbackId, std::move(fileName));
}
