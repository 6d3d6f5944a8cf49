#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <memory>
#include <optional>

#include "control/form_encoder.h"
#include "state/controller.h"
#include "state/picked_file.h"
#include "widgets/form_state.h"
#include "widgets/text_editing_controller.h"

class MyService;

// The first-login form: the personal information of an account that lacks
// it, uploaded with the personal photo; the account then waits for a leader
// to activate it. Registered by its screen and removed with its route. The
// passwords live only in their text controllers and the request body: never
// stored, logged or shown. UI thread only.
class UpdateInfoCon : public Controller {
  Q_OBJECT

 public:
  UpdateInfoCon();

  void onInit() override;

  // The "Update" action. Ends with an error when the upload fails or gives
  // no answer (the button shows it).
  QCoro::Task<> signUpFunction();
  // The photo button: picks and checks one file; a refused one leaves the
  // chosen photo as it was.
  QCoro::Task<> uploadFuc();
  // Flips whether both password fields show dots.
  void showPass();

  // The request's fields, in the order the backend reads them.
  FormFields requestFields() const;

  FormKey formKey;
  std::unique_ptr<TextEditingController> username;
  std::unique_ptr<TextEditingController> birth;
  std::unique_ptr<TextEditingController> hiring;
  std::unique_ptr<TextEditingController> zone;
  std::unique_ptr<TextEditingController> adress;
  std::unique_ptr<TextEditingController> phone;
  std::unique_ptr<TextEditingController> password;
  std::unique_ptr<TextEditingController> conpassword;
  QString userID;
  bool passwordHidden = true;
  std::optional<PickedFile> image;
  std::shared_ptr<MyService> service;

 private:
  bool validateForm();
};
