#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The sign-up: creates an account from an e-mail address and a password and
// hands over to the code check ("/OTPView"). Registered by the sign-up
// screen and removed with its route. The passwords are held only in their
// text controllers and travel only in the request body: never logged, shown
// or stored. UI thread only.
class SignUpCon : public Controller {
  Q_OBJECT

 public:
  SignUpCon();

  void onInit() override;

  // The "Sign Up" action; ends with an error when no network time or no
  // answer comes, which the button shows.
  QCoro::Task<> signUpFunction();
  // Flips whether both password fields show as dots.
  void showPass();

  FormKey formKey;
  std::shared_ptr<MyService> service;
  std::unique_ptr<TextEditingController> email;
  std::unique_ptr<TextEditingController> password;
  std::unique_ptr<TextEditingController> conpassword;
  bool passwordHidden = true;

 private:
  bool validateForm();
};
