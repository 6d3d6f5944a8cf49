/*
 * Serves both feedback lists: one function turns a user id into a request and swaps the fetched
 * rows in, the other opens the form and reduces its result to a yes or no. The callers use that
 * answer to decide whether to load again.
 */
#include "control/feedback/feedback_list_loads.h"

#include <utility>

#include "state/off_ui_thread.h"

QCoro::Task<> loadFeedbackList(Controller& controller,
                               LatestLoad& loads,
                               StatusRequest& status,
                               QList<FeedbackModel>& feedback,
                               QString endpoint,
                               QString userId) {
  if (userId.isEmpty()) {
    loads.begin();
    status = StatusRequest::fail;
    controller.update();
    co_return;
  }
  // Captures the list by reference, so it must outlive the load. The replaced rows go to
  // releaseOffUiThread instead of being freed here.
  const std::function<void(QList<FeedbackModel>)> apply = [&feedback](QList<FeedbackModel> rows) {
    releaseOffUiThread(std::exchange(feedback, std::move(rows)));
  };
  const FormFields fields{{QStringLiteral("userID"), userId}};
  co_await loadLatestList<FeedbackModel>(controller, loads, status, std::move(endpoint), fields,
                                         &FeedbackModel::fromJson, apply);
}

QCoro::Task<bool> openFeedbackForm(Controller& controller, QVariant arguments) {
  const QString form = QStringLiteral("/FeedbackForm");
  const QVariant result = co_await controller.openRoute(form, std::move(arguments));
  // A route closed without a result gives an empty text and so false.
  co_return result.toString() == QLatin1String("done");
}
