#include "profile_con.h"

#include <QJsonArray>
#include <QJsonValue>

#include "control/auth/sign_out.h"
#include "control/crud.h"
#include "control/crud_update.h"
#include "control/my_service.h"
#include "control/text_of.h"
#include "model/design/dialogs.h"
#include "model/function/alert_exit.h"
#include "state/async.h"
#include "state/off_ui_thread.h"
#include "state/services.h"
#include "state/session.h"

ProfileCon::ProfileCon()
    : profileData(Services::instance().get<Crud>(), Services::instance().get<MyService>()),
      service(Services::instance().get<MyService>()) {}

ProfileCon::~ProfileCon() {
  // The last hold on the rows (the screen, whose copy goes first, holds this): thousands of
  // rows are freed off the UI thread as the profile goes.
  releaseOffUiThread(std::move(data));
}

void ProfileCon::onInit() {
  detach(getData());
}

QCoro::Task<> ProfileCon::getData() {
  auto self = this->self<ProfileCon>();
  isLoading = true;
  update();
  std::optional<RequestResult<ProfileData::Answer>> result;
  try {
    result = co_await profileData.getData();
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
  if (result && result->hasValue() && result->value().success) {
    // Made records off the UI thread, where the answer was read: an answer of thousands of
    // rows holds up no frame.
    QList<UserRecord> read = std::move(*result).value().rows;
    if (!isLive()) {
      releaseOffUiThread(std::move(read));
      co_return;
    }
    data = std::move(read);
    update();
  }
  isLoading = false;
  update();
}

void ProfileCon::askDeleteAccount(const QString& id) {
  auto self = this->self<ProfileCon>();
  dialogWithBtn(
      DialogType::info,
      QStringLiteral("This action will permanently delete your account. Are you sure you want to "
                     "proceed?"),
      QStringLiteral("Yes"),
      [self, id] {
        detach(self->deleteAccount(id));
        self->update();
      },
      QStringLiteral("No"), [] { dismissAllSnackbars(); });
}

QCoro::Task<> ProfileCon::deleteAccount(QString id) {
  auto self = this->self<ProfileCon>();
  std::optional<QJsonValue> answer;
  bool answered = true;
  // Named, not temporaries of the co_await expression, which g++ 12 mishandles.
  const QString endpoint = QStringLiteral("/API/dashbord/deactive.php");
  const FormFields fields{{QStringLiteral("id"), id}};
  const QString users = QStringLiteral("users");
  try {
    answer = co_await CrudUpdate().postData(endpoint, fields, users);
    // Nothing: a transport failure, whose snackbar the client has shown.
    answered = answer.has_value();
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
    // An answer that is no JSON is an answer other than "success".
  }
  update();
  if (!answered || !Session::isCurrent(sessionId())) {
    co_return;
  }
  if (answer &&
      answer->toObject().value(QStringLiteral("status")).toString() == QLatin1String("success")) {
    // Also when the user has left the profile meanwhile: the account is gone,
    // and so is its session.
    endAccountSession(*service);
    dialogWithoutBtn(QStringLiteral("Success"),
                     QStringLiteral("Your account has been successfully deleted."),
                     DialogType::success);
  } else if (isLive()) {
    dialogWithoutBtn(QStringLiteral("Not Delete"),
                     QStringLiteral("Deleting your account is currently unavailable. Please "
                                    "contact the leader if you wish to proceed."),
                     DialogType::error);
  }
  update();
}

void ProfileCon::openImage(const QString& url) {
  imageUrl.set(url);
  detach(openRoute(QStringLiteral("/BlankForImageProfile")));
}

QVariantMap ProfileCon::editArguments(const UserRecord& row) {
  return {{QStringLiteral("id"), row.id},
          {QStringLiteral("name"), row.name},
          {QStringLiteral("birth"), row.birth},
          {QStringLiteral("hiring"), row.hiring},
          {QStringLiteral("zone"), row.zone},
          {QStringLiteral("users_adress"), row.adress},
          {QStringLiteral("phone"), row.phone},
          {QStringLiteral("email"), row.email},
          {QStringLiteral("image"), textOf(row.image)}};
}
