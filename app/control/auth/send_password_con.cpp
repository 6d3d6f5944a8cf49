#include "send_password_con.h"

#include <stdexcept>

#include "control/crud_update.h"
#include "model/auth/validauth.h"
#include "model/design/dialogs.h"

SendPasswordCon::SendPasswordCon() : email(std::make_unique<TextEditingController>()) {}

bool SendPasswordCon::validateForm() {
  // Without a screen the field's own rule is checked directly.
  if (formKey.fieldCount() > 0) {
    return formKey.validate();
  }
  return !validInput(email->text(), 2, 50, QStringLiteral("email"));
}

QCoro::Task<> SendPasswordCon::sendPassword() {
  auto self = this->self<SendPasswordCon>();
  // Cleared without a redraw, so that a repeated request keeps the
  // explanation in place while it runs; every end redraws.
  sent = false;
  if (!validateForm()) {
    update();
    co_return;
  }
  const FormFields fields{{QStringLiteral("email"), email->text().toLower()}};
  const auto answer = co_await CrudUpdate().postData(QStringLiteral("/API/auth/returnpassword.php"),
                                                     fields, QStringLiteral("users"));
  if (!answer) {
    update();
    throw std::runtime_error("The password recovery got no answer");
  }
  if (answer->toObject().value(QStringLiteral("status")).toString() == QLatin1String("success")) {
    sent = true;
    update();
    co_return;
  }
  update();
  if (!isLive()) {
    co_return;
  }
  dialogWithoutBtn(QStringLiteral("Not found"),
                   QStringLiteral("These emails were not found in the Kestalon database."),
                   DialogType::info);
}
