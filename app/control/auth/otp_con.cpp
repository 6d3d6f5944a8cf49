#include "otp_con.h"

#include <QVariantMap>

#include "control/crud_update.h"
#include "control/my_service.h"
#include "state/async.h"
#include "state/navigator.h"
#include "state/services.h"

namespace {

const QString kUsers = QStringLiteral("users");

// Clears a busy flag and redraws however the request ends, so that an
// unreadable answer cannot leave the screen waiting for ever.
class BusyFlag {
 public:
  BusyFlag(Controller& controller, bool& flag) : controller_(controller), flag_(flag) {
    flag_ = true;
    controller_.update();
  }
  ~BusyFlag() {
    flag_ = false;
    controller_.update();
  }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  Controller& controller_;
  bool& flag_;
};

}  // namespace

OTPCon::OTPCon() : service(Services::instance().get<MyService>()) {}

void OTPCon::onInit() {
  email = service->prefs().getString(QStringLiteral("email")).value_or(QString());
  const QVariant fromSignIn = Navigator::arguments().toMap().value(QStringLiteral("fromSignIn"));
  if (fromSignIn.typeId() == QMetaType::Bool && fromSignIn.toBool()) {
    detach(resendOTP());
  }
}

QCoro::Task<> OTPCon::resendOTP() {
  auto self = this->self<OTPCon>();
  BusyFlag busy(*this, resending);
  // The fields are built before the wait: g++ 12 cannot keep a braced list
  // across it.
  const FormFields fields{{QStringLiteral("email"), email}};
  co_await CrudUpdate().postData(QStringLiteral("/API/auth/resend_code.php"), fields, kUsers);
}

QCoro::Task<> OTPCon::verifyOTP(QString code) {
  auto self = this->self<OTPCon>();
  BusyFlag busy(*this, checking);
  const FormFields fields{{QStringLiteral("email"), email}, {QStringLiteral("otp"), code}};
  const auto answer =
      co_await CrudUpdate().postData(QStringLiteral("/API/auth/submit_otp.php"), fields, kUsers);
  if (!answer) {
    // The client has shown why; the boxes come back without a message.
    errorText.clear();
  } else if (answer->toObject().value(QStringLiteral("status")).toString() ==
             QLatin1String("success")) {
    errorText.clear();
    verified = true;
  } else {
    errorText = QStringLiteral("Invalid OTP");
  }
}
