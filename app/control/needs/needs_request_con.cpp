/*
 * Serves the needs requests in two roles decided by the stored position. getData reads the user's
 * preferences first, since the role picks both the endpoint and the field sent. press is the entry
 * for a card's button: it sets the busy mark, runs remind or needsDone, and clears the mark on
 * either outcome. needsDone reloads the list after a success, whereas remind leaves it as it is.
 */
#include "control/needs/needs_request_con.h"

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/design/dialogs.h"
#include "model/function/send_notification_class.h"
#include "model/function/snack_exception.h"
#include "state/async.h"
#include "state/services.h"

namespace {

const QString kNeedsTryAgain = QStringLiteral("There are some error, please try again");

QCoro::Task<std::optional<QJsonValue>> postNeedsDone(const QString& notificationId) {
  return CrudUpdate().postData(QStringLiteral("/API/needs/needsupdate.php"),
                               {{QStringLiteral("notificationID"), notificationId}});
}

}  // namespace

NeedsRequestCon::NeedsRequestCon() : service(Services::instance().get<MyService>()) {}

void NeedsRequestCon::onInit() {
  detach(getData());
}

QCoro::Task<> NeedsRequestCon::getData() {
  auto self = this->self<NeedsRequestCon>();
  const Preferences& prefs = service->prefs();
  // A stored id of 42 becomes "user42".
  userId = QStringLiteral("user") + prefs.textOf(QStringLiteral("id"));
  // A missing position becomes empty text, which makes the user no representative.
  userPosition = prefs.getString(QStringLiteral("position")).value_or(QString());
  userName = prefs.getString(QStringLiteral("username")).value_or(QString());
  // Must follow the assignment of userPosition, which isRepresentative reads; earlier it would
  // answer for the previous load.
  const bool representative = isRepresentative();
  const QString endpoint = representative ? QStringLiteral("/API/needs/new_needs_for_user.php")
                                          : QStringLiteral("/API/needs/new_needs.php");
  FormFields fields;
  // The representative's endpoint is asked by name, the other one by the prefixed identifier.
  if (representative) {
    fields.append({QStringLiteral("userName"), userName});
  } else {
    fields.append({QStringLiteral("userID"), userId});
  }
  // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
  const std::function<void(QList<NeedsModel>)> apply = [this](QList<NeedsModel> rows) {
    requests = std::move(rows);
  };
  co_await loadLatestList<NeedsModel>(*this, loads_, status, endpoint, fields,
                                      &NeedsModel::fromJson, apply);
  update();
}

QCoro::Task<> NeedsRequestCon::needsDone(QString notificationId) {
  auto self = this->self<NeedsRequestCon>();
  const std::optional<QJsonValue> answer = co_await postNeedsDone(notificationId);
  // Without an answer no message is given here, and the list stays as it was.
  if (answer && isLive()) {
    if (isSuccess(*answer)) {
      dialogWithoutBtn(QStringLiteral("Success"), QStringLiteral("Thank you for helping"),
                       DialogType::success);
      co_await getData();
    } else {
      snackException(kNeedsTryAgain);
    }
  }
  update();
}

QString NeedsRequestCon::markOf(const NeedsModel& request) {
  // Identifier 7 gives "7". The fallback starts with a bar, so it cannot equal a numeric mark; two
  // requests without identifiers share one mark if topic, time and content all agree.
  if (request.notificationId) {
    return QString::number(*request.notificationId);
  }
  return QStringLiteral("|") + request.notificationTopic + QLatin1Char('|') +
         (request.notificationTimestamp ? request.notificationTimestamp->toString(Qt::ISODateWithMs)
                                        : QString()) +
         QLatin1Char('|') + request.notificationContent;
}

QCoro::Task<> NeedsRequestCon::press(NeedsModel request) {
  auto self = this->self<NeedsRequestCon>();
  // Computed once and kept, so that the same key is removed later even if the list has been
  // replaced meanwhile.
  const QString mark = markOf(request);
  busy_.insert(mark);
  update();
  // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
  const QString id =
      request.notificationId ? QString::number(*request.notificationId) : QString();
  // The mark is already set at this point because a QCoro task starts running as soon as it is
  // created, not when it is awaited.
  QCoro::Task<> action = isRepresentative() ? remind(request) : needsDone(id);
  try {
    co_await std::move(action);
  } catch (...) {
    busy_.remove(mark);
    update();
    throw;
  }
  // For needsDone this comes after the reload as well, so the button stays busy until the new list
  // has been handled.
  busy_.remove(mark);
  update();
}

QCoro::Task<> NeedsRequestCon::remind(NeedsModel request) {
  auto self = this->self<NeedsRequestCon>();
  // Without an addressee the task simply ends, and press clears the mark as usual.
  const std::optional<QString> addressee = request.addresseeId();
  if (!addressee) {
    co_return;
  }
  // Named, not temporaries of the co_await expression, which g++ 12 destroys twice.
  QCoro::Task<std::optional<QJsonValue>> sending = SendNotificationService().sendForByUserID(
      QStringLiteral("Reminder for Help"),
      userName + QStringLiteral(" is sending you a reminder about help"), *addressee,
      request.notificationContent);
  const std::optional<QJsonValue> answer = co_await std::move(sending);
  // After a transport failure the client has said why.
  if (!answer || !isLive()) {
    co_return;
  }
  if (isSuccess(*answer)) {
    dialogWithoutBtn(QStringLiteral("Success"),
                     QStringLiteral("Reminder has been successfully sent."), DialogType::success);
  } else {
    snackException(kNeedsTryAgain);
  }
}
