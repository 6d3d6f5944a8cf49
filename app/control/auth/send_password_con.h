#pragma once

#include <qcoro/qcorotask.h>

#include <memory>

#include "state/controller.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

// The password recovery: asks the backend to mail the password of an address.
// Registered by the recovery screen and removed with its route. Nothing is
// stored locally. UI thread only.
class SendPasswordCon : public Controller {
  Q_OBJECT

 public:
  SendPasswordCon();

  // The "Send Password" action; ends with an error when no answer comes,
  // which the button shows.
  QCoro::Task<> sendPassword();

  std::unique_ptr<TextEditingController> email;
  FormKey formKey;
  // The backend has accepted the address.
  bool sent = false;

 private:
  bool validateForm();
};
