#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>

#include "state/controller.h"

class MyService;

// The e-mail check by a one-time code: verifies the code the backend mailed to
// the address in the preference `email` and asks for new codes. Opened with
// {fromSignIn: true} it asks for a fresh code at once. Registered by the
// verification screen and removed with its route. UI thread only.
class OTPCon : public Controller {
  Q_OBJECT

 public:
  OTPCon();

  void onInit() override;

  // Checks the entered code; a wrong one sets errorText to "Invalid OTP".
  QCoro::Task<> verifyOTP(QString code);
  // Asks the backend to mail a new code; its answer is not looked at.
  QCoro::Task<> resendOTP();

  std::shared_ptr<MyService> service;
  bool resending = false;
  bool checking = false;
  QString errorText;
  bool verified = false;
  QString email;
};
