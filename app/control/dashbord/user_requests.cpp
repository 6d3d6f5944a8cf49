/*
 * Turns the two backend calls of user administration into plain results: fetchUsers gives rows or
 * a failure kind, changeAccount gives whether the change went through. Both name the same
 * database, and changeAccount notifies the user between the confirmed answer and its return.
 */
#include "control/dashbord/user_requests.h"

#include <utility>

#include "control/crud_error.h"
#include "control/crud_update.h"
#include "model/function/send_notification_class.h"

namespace {

const QString kAdminDatabase = QStringLiteral("users");

}  // namespace

QCoro::Task<RequestResult<QList<DashbordModel>>> fetchUsers(QString endpoint, FormFields fields) {
  // Carries the kind out of the catch block; the final co_return is reached only after a
  // RequestError, so it is set there.
  std::optional<StatusRequest> failure;
  try {
    co_return co_await CrudUpdate().fetchDataWithModelAndList<DashbordModel>(
        endpoint, fields, &DashbordModel::fromJson, kAdminDatabase);
  } catch (const RequestError& error) {
    // An error without a kind counts as unknownError; exceptions of other types pass on to the
    // awaiting caller.
    failure = error.kind().value_or(StatusRequest::unknownError);
  }
  co_return *failure;
}

QCoro::Task<bool> changeAccount(QString endpoint,
                                FormFields fields,
                                QString successText,
                                QString userId,
                                QString title,
                                QString body,
                                std::function<bool()> mayShow) {
  const auto result = co_await CrudUpdate().functionWithDialog(endpoint, fields, successText,
                                                               kAdminDatabase, std::move(mayShow));
  if (result.isFailure()) {
    // The user is told nothing of a change that did not happen.
    co_return false;
  }
  // Awaited before true is returned, so a caller that reloads afterwards does so only when the
  // sending has ended.
  co_await SendNotificationService().sendForByUserID(title, body, userId, QString());
  co_return true;
}
