/*
 * Drives a form that sends typed details and a picked photo in one upload, then leads to the
 * sign-in screen. onInit has to run first: it creates the text controllers that validation and
 * requestFields dereference, and reads the id used in the request and the topic name. uploadFuc
 * fills image; signUpFunction requires it, and clears it after invalid fields or a status other
 * than success.
 */
#include "update_info_con.h"

#include <QJsonObject>
#include <stdexcept>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/auth/user_rules.h"
#include "model/auth/validauth.h"
#include "model/design/dialogs.h"
#include "model/function/personal_image.h"
#include "services/push_messaging.h"
#include "state/services.h"
#include "state/session.h"

namespace {

void warn(const QString& title) {
  dialogWithoutBtn(title, QString(), DialogType::warning);
}

}  // namespace

UpdateInfoCon::UpdateInfoCon() : service(Services::instance().get<MyService>()) {}

void UpdateInfoCon::onInit() {
  username = std::make_unique<TextEditingController>();
  birth = std::make_unique<TextEditingController>();
  hiring = std::make_unique<TextEditingController>();
  zone = std::make_unique<TextEditingController>();
  adress = std::make_unique<TextEditingController>();
  phone = std::make_unique<TextEditingController>();
  password = std::make_unique<TextEditingController>();
  conpassword = std::make_unique<TextEditingController>();
  userID = service->prefs().textOf(QStringLiteral("id"));
}

void UpdateInfoCon::showPass() {
  passwordHidden = !passwordHidden;
  update();
}

bool UpdateInfoCon::validateForm() {
  // Without a screen the fields' own rules are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // A validator's result tests true when it objects, so the form passes only when all eight give
  // nothing.
  return !validArabicTripleName(username->text()) && !validRequired(birth->text()) &&
         !validRequired(hiring->text()) && !validRequired(zone->text()) &&
         !validAddress(adress->text()) && !validPhone(phone->text()) &&
         !validPassword(password->text()) &&
         !validPasswordRepeat(conpassword->text(), password->text());
}

FormFields UpdateInfoCon::requestFields() const {
  // The position is a constant, and the repeated password is left out because it only serves
  // validateForm.
  return {{QStringLiteral("id"), userID},
          {QStringLiteral("username"), username->text()},
          {QStringLiteral("birth"), birth->text()},
          {QStringLiteral("hiring"), hiring->text()},
          {QStringLiteral("position"), QStringLiteral("Medical Rep.")},
          {QStringLiteral("zone"), zone->text()},
          {QStringLiteral("phone"), phone->text()},
          {QStringLiteral("adress"), adress->text()},
          {QStringLiteral("password"), password->text()}};
}

QCoro::Task<> UpdateInfoCon::uploadFuc() {
  auto self = this->self<UpdateInfoCon>();
  if (auto picked = co_await pickPersonalImage()) {
    image = std::move(picked);
    update();
  }
}

QCoro::Task<> UpdateInfoCon::signUpFunction() {
  auto self = this->self<UpdateInfoCon>();
  if (!validateForm()) {
    // Runs before the photo test, so wrong fields cost the chosen photo: once they are corrected,
    // the next press stops at the photo warning until one is picked again.
    image.reset();
    update();
    warn(QStringLiteral("I think you forget some requirment"));
    co_return;
  }
  if (!image) {
    warn(QStringLiteral("Please choose the personal image"));
    co_return;
  }
  // The arguments are named locals, so they last in the coroutine frame for the whole upload; live
  // captures a bare this, which self keeps valid.
  const QString endpoint = QStringLiteral("/API/auth/update_info.php");
  const FormFields fields = requestFields();
  const QString users = QStringLiteral("users");
  const std::function<bool()> live = [this] { return isLive(); };
  const auto answer = co_await CrudUpdate().uploadImageOnly(endpoint, fields, *image, users, live);
  if (!isLive()) {
    // Left during the probe (nothing was sent) or the upload: it subscribes,
    // shows and leads nowhere.
    co_return;
  }
  // image is kept on this path, so another press can send the same photo.
  if (!answer) {
    throw std::runtime_error("The personal information got no answer");
  }
  // toObject gives an empty object for any other kind of value, so a bare list or a missing status
  // also lands in this branch.
  if (answer->toObject().value(QStringLiteral("status")).toString() != QLatin1String("success")) {
    image.reset();
    update();
    warn(QStringLiteral("Phone number it's exists"));
    co_return;
  }
  // The backend has stored everything: a refused subscription (the desktop
  // refuses them all) must not keep the user on the form.
  const QString topic = QStringLiteral("user") + userID;
  try {
    co_await PushMessaging::instance().subscribeToTopic(topic);
  } catch (...) {
    if (isSessionEnded(std::current_exception())) {
      throw;
    }
  }
  // The subscription is a second wait during which the screen may go; without this test
  // replaceAllRoutes would pull the user off whatever was opened since.
  if (!isLive()) {
    co_return;
  }
  replaceAllRoutes(QStringLiteral("/SignIn"));
  dialogWithoutBtn(QStringLiteral("Success"),
                   QStringLiteral("Your personal information in the Kestalon database has been "
                                  "updated. Please contact your leader to review the information "
                                  "and activate your account."),
                   DialogType::success);
}
