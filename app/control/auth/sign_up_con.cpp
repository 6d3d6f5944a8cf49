/*
 * Sends a new account's address, password and creation time to the backend and, once they are
 * accepted, hands over to the code check. The form is checked before the time is asked for, so an
 * invalid one causes no request.
 */
#include "sign_up_con.h"

#include <stdexcept>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "model/auth/validauth.h"
#include "model/design/dialogs.h"
#include "model/function/time_now.h"
#include "state/services.h"

SignUpCon::SignUpCon() : service(Services::instance().get<MyService>()) {}

void SignUpCon::onInit() {
  email = std::make_unique<TextEditingController>();
  password = std::make_unique<TextEditingController>();
  conpassword = std::make_unique<TextEditingController>();
}

void SignUpCon::showPass() {
  passwordHidden = !passwordHidden;
  update();
}

bool SignUpCon::validateForm() {
  // Without a screen the fields' own rules are checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  // Reached when no field is registered; the repeated password is compared with the first, and all
  // three rules must raise no objection.
  return !validInput(email->text(), 2, 50, QStringLiteral("email")) &&
         !validPassword(password->text()) &&
         !validPasswordRepeat(conpassword->text(), password->text());
}

QCoro::Task<> SignUpCon::signUpFunction() {
  auto self = this->self<SignUpCon>();
  if (!validateForm()) {
    update();
    dialogWithoutBtn(QStringLiteral("I think you forget some requirment"), QString(),
                     DialogType::warning);
    co_return;
  }
  const QString creation = co_await timeNow();
  if (!isLive()) {
    co_return;  // the form has gone while the time was asked for: nothing is sent
  }
  // The address as typed: the backend decides what a known address is.
  const QString address = email->text();
  const FormFields fields{{QStringLiteral("email"), address},
                          {QStringLiteral("password"), password->text()},
                          {QStringLiteral("creation"), creation}};
  const QString endpoint = QStringLiteral("/API/auth/signup.php");
  const QString users = QStringLiteral("users");
  const auto answer = co_await CrudUpdate().postData(endpoint, fields, users);
  // No answer ends as an error, unlike a refusal, which is explained in a dialog.
  if (!answer) {
    throw std::runtime_error("The sign-up got no answer");
  }
  if (!isLive()) {
    co_return;
  }
  // Anything but "success" ends here, a missing status included, since that reads as empty text.
  if (answer->toObject().value(QStringLiteral("status")).toString() != QLatin1String("success")) {
    dialogWithoutBtn(QStringLiteral("Attention !!"),
                     QStringLiteral("The email exists. If you forget your password, return to the "
                                    "login page and click on 'Forgot password'."),
                     DialogType::warning);
    co_return;
  }
  // Stored before the route changes, because OTPCon reads this preference in onInit. No
  // `fromSignIn` argument is passed, so that screen does not request another code on opening.
  service->prefs().setString(QStringLiteral("email"), address);
  replaceAllRoutes(QStringLiteral("/OTPView"));
}
